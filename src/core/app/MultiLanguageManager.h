#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/app/Language.h"
#include "core/utility/PlacedService.h"
#include "engine/runtime/Event.h"

namespace Tandrel::App {

/// Gives every text in the player's language, keeps that choice, and refreshes whatever shows a language when it
/// changes. It lives for the whole run, with the language selection panel below it.
class MultiLanguageManager : public PlacedService<MultiLanguageManager> {
public:
    static int LanguageStringToIndex(std::string_view languageName);
    /// The service's language and texts; English and `fallback` where there is no service.
    static int CurrentLanguage();
    static std::string Translate(std::string_view key, std::string_view fallback = {});

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    /// A missing key is logged and reads as the empty text.
    std::string ReadContent(std::string_view key) const { return ReadContentInLanguage(key, m_langIndex); }
    std::string ReadContentInLanguage(std::string_view key, int langIndex) const;
    int ReadLangIndex() const { return m_langIndex; }

    void ButtonSelectLanguage(int langIndex);
    void ChangeLangIndex(int langIndex);
    void ButtonEnableLangSettingCanvas(bool stat);
    void EnableLanguageSelectionPanel(bool stat);

    /// A change of language calls the named operation of each registered component, kind by kind in this order. One
    /// that is destroyed leaves its list by itself.
    template <class Display>
    void RegisterDisplayObject(Display* target) {
        Register(m_displays, target, &Display::ForceUpdateDisplay);
    }
    template <class Shelf>
    void RegisterUIBookshelfObject(Shelf* target) {
        Register(m_bookshelves, target, &Shelf::LanguageDisplayForceUpdate);
    }
    template <class Shelf>
    void RegisterUIOfflineBookshelfObject(Shelf* target) {
        Register(m_offlineBookshelves, target, &Shelf::RefreshLanguageDisplay);
    }
    template <class Banner>
    void RegisterUIBookBannerObject(Banner* target) {
        Register(m_banners, target, &Banner::RefreshMultiLanguageDisplay);
    }

    void RemoveDisplayObject(const Component* target) { m_displays.Remove(target); }
    void RemoveUIBookshelfObject(const Component* target) { m_bookshelves.Remove(target); }
    void RemoveUIOfflineBookshelfObject(const Component* target) { m_offlineBookshelves.Remove(target); }
    void RemoveUIBookBannerObject(const Component* target) { m_banners.Remove(target); }

    /// Raised after those, when the shop's banner can find its place among the shelves that are left.
    Event<> onRowsRefreshed;

private:
    template <class Target, class Refresh>
    static void Register(Event<>& list, Target* target, Refresh refresh) {
        list.Remove(target);
        list.Add(target, refresh);
    }

    void UpdateIcons() const;

    int m_langIndex = kEnglish;
    Ref<Object> m_langSettingCanvas;
    /// One for each language; child 0 is its chosen look, and child 1 the other.
    std::vector<Ref<Object>> m_imageContainer;
    Event<> m_displays;
    Event<> m_bookshelves;
    Event<> m_offlineBookshelves;
    Event<> m_banners;
};

}  // namespace Tandrel::App
