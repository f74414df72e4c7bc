#pragma once

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"
#include "library/BookOpener.h"

namespace Tandrel {
class Button;
class Text;
}  // namespace Tandrel

namespace Tandrel::Store {
class UIShop;
}

namespace Tandrel::Library {

class BouncingCounter;
class UIOfflineBook;
class UIOfflineBookshelf;

/// The hub of the home screen: its four pages, the bottom bar, the currency counters, and what happens when the player
/// comes back from a chapter. It lies in the container that `CacheBookShelf` keeps, so there is one for the whole run.
class UIMainScreen : public Component {
public:
    static constexpr int kGemTab = 0;
    static constexpr int kTicketTab = 1;

    static inline Ref<UIMainScreen> instance;

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;
    void OnFirstFrame() override;

    void AccessShopPageFromUIBookDetails(int pageNum) { OnClick_ShowShopUI(pageNum); }
    /// Shows the shop on the tab that it was left on, and hides the floating shop button.
    void ShowShopUI(int num);
    void OnClick_ShowHomeUI();
    void ButtonRateUsPanel();
    /// Selects the bar's slot of the page shown again, once the other games have been closed over it.
    void ShowPageSlot();

    Ref<Store::UIShop> uIShop;
    /// Set on the way home from the player's first finished chapter.
    bool firstTimeToHome = false;

private:
    enum Slot { kHomeSlot, kBookmarkSlot, kAdSlot, kShopSlot, kOtherGamesSlot };

    void BindButtons();
    Fire InitSetUp();
    void ShowWallet() const;
    void BackHomeBookDetail();
    void ShowInHouseAd();

    void OnClick_ShowShopUI(int num);
    void OnClick_ShowBookmarkUI();
    void OnClick_ShowLibraryUI();
    void OnClick_AdReward();
    void OnClick_OtherGames();
    void OnClick_CoinExchangeUI();
    void ShowPage(const Ref<Object>& page) const;
    void DisableAllMainUI() const;
    void DownBarColor(int index);

    Ref<BouncingCounter> m_gemCounter;
    Ref<BouncingCounter> m_ticketCounter;
    Ref<BouncingCounter> m_coinCounter;
    Ref<Button> m_gemBtn;
    Ref<Button> m_ticketBtn;
    Ref<Button> m_coinBtn;
    Ref<Button> m_bookmarkBtn;
    Ref<Button> m_homeBtn;
    Ref<Button> m_adBtn;
    Ref<Button> m_shopBtn;
    Ref<Button> m_OGBtn;
    Ref<Object> m_homePage;
    Ref<Object> m_bookmarkPage;
    Ref<Object> m_libraryPage;
    Ref<Object> m_shopPage;
    Ref<UIOfflineBook> m_offlineBook1;
    Ref<UIOfflineBook> m_offlineBook2;
    Ref<UIOfflineBookshelf> m_offlineBookShelf;
    Ref<Object> m_floatingShop;
    std::vector<Ref<Text>> m_downBarText;
    Color m_colorOn;
    Color m_colorOff;
    std::vector<Ref<Object>> m_iconOn;
    std::vector<Ref<Object>> m_iconOff;
    bool m_isInHouseAdShown = false;
    /// The slot of the page shown, which the other games' slot leaves as it is.
    int m_pageSlot = kHomeSlot;
    int m_initialLoadJobID = 0;
    BookOpener m_opener;
};

}  // namespace Tandrel::Library
