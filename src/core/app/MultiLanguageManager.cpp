/*
 * Holds the current language index, stores it in the preferences and looks texts up by it in the
 * packaged translation table. `OnCreate` picks the starting language and sends it through
 * `ChangeLangIndex`, which stores the index, raises the events of the registered components and
 * updates the icons. The static helpers also work without an instance. On the start screen the
 * selection panel opens until the player has closed it once.
 */
#include "core/app/MultiLanguageManager.h"

#include "core/app/AudioManager.h"
#include "core/app/PreferenceKeys.h"
#include "core/app/ScreenIndex.h"
#include "core/app/TranslationTable.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Screens.h"
#include "engine/ui/View.h"

namespace Tandrel::App {
namespace {

// A stored index wins if it lies in the range of languages, otherwise the device's language
// decides. A device set to French, for instance, ends in the default case with `kEnglish`.
int StartingLanguage() {
    const int stored = Preferences::GetInt(Keys::kLanguageIndex, -1);
    if (stored >= kEnglish && stored <= kSpanish) return stored;
    switch (Application::SystemLanguage()) {
        case Application::Language::Portuguese: return kPortuguese;
        case Application::Language::Spanish: return kSpanish;
        default: return kEnglish;
    }
}

}  // namespace

int MultiLanguageManager::LanguageStringToIndex(std::string_view languageName) {
    if (languageName == "Portuguese") return kPortuguese;
    return languageName == "Spanish" ? kSpanish : kEnglish;
}

int MultiLanguageManager::CurrentLanguage() {
    return instance ? instance->ReadLangIndex() : kEnglish;
}

std::string MultiLanguageManager::Translate(std::string_view key, std::string_view fallback) {
    // The fallback serves only where there is no instance. With one, a missing key gives the empty
    // text.
    return instance ? instance->ReadContent(key) : std::string(fallback);
}

void MultiLanguageManager::BindFields(Binder& binder) {
    binder.Optional("langSettingCanvas", m_langSettingCanvas);
    // The icons are required only where the panel exists. Without it the container stays empty and
    // `UpdateIcons` has nothing to walk.
    if (m_langSettingCanvas) binder.Field("ImageContainer", m_imageContainer);
}

void MultiLanguageManager::ListOperations(Operations& operations) {
    operations.Add("ButtonSelectLanguage", this, &MultiLanguageManager::ButtonSelectLanguage);
    operations.Add("ButtonEnableLangSettingCanvas", this, &MultiLanguageManager::ButtonEnableLangSettingCanvas);
}

void MultiLanguageManager::OnCreate() {
    if (ClaimInstance()) ChangeLangIndex(StartingLanguage());
}

void MultiLanguageManager::OnFirstFrame() {
    if (Screens::ActiveIndex() == kStartScreen)
        EnableLanguageSelectionPanel(!Preferences::HasKey(Keys::kSelectedLanguage));
}

std::string MultiLanguageManager::ReadContentInLanguage(std::string_view key, int langIndex) const {
    if (const std::string* text = TranslationTable::Packaged().Find(key, langIndex)) return *text;
    Log::Error("MultiLanguageManager: no queryKey [ {} ] in the dict, pls fix", key);
    return {};
}

void MultiLanguageManager::ButtonSelectLanguage(int langIndex) {
    if (langIndex != m_langIndex) ChangeLangIndex(langIndex);
}

void MultiLanguageManager::ChangeLangIndex(int langIndex) {
    // The index is set before the events are raised, because components that read their text
    // during the refresh get it by `m_langIndex`.
    m_langIndex = langIndex;
    Preferences::SetInt(Keys::kLanguageIndex, langIndex);
    m_displays();
    m_bookshelves();
    m_offlineBookshelves();
    m_banners();
    onRowsRefreshed();
    UpdateIcons();
}

void MultiLanguageManager::ButtonEnableLangSettingCanvas(bool stat) {
    EnableLanguageSelectionPanel(stat);
    // Opening the panel records nothing. Closing it stores the key whose presence keeps
    // `OnFirstFrame` from opening it again.
    if (stat) return;
    Preferences::SetInt(Keys::kSelectedLanguage, 1);
    AudioManager::instance->PlayOneShot("button_click");
}

void MultiLanguageManager::EnableLanguageSelectionPanel(bool stat) {
    if (m_langSettingCanvas) View::SetShown(*m_langSettingCanvas, stat);
}

void MultiLanguageManager::UpdateIcons() const {
    // An icon's position is its language index, so the order of the container has to match the
    // language constants.
    for (int i = 0; i < std::ssize(m_imageContainer); ++i) {
        m_imageContainer[i]->Child(0).SetActive(i == m_langIndex);
        m_imageContainer[i]->Child(1).SetActive(i != m_langIndex);
    }
}

}  // namespace Tandrel::App
