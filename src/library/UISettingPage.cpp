/*
 * Drives the settings page: music and sound switches, the terms view, and links to support, the
 * social profile and the language panel. `OnFirstFrame` wires the buttons, and
 * `EnableSettingPageCanvas` refreshes the switches each time the page opens.
 */
#include "library/UISettingPage.h"

#include <cctype>

#include "core/account/LoginStrategy.h"
#include "core/app/AudioManager.h"
#include "core/app/MultiLanguageManager.h"
#include "core/app/Settings.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "library/PreferenceKeys.h"
#include "platform/Links.h"

namespace Tandrel::Library {
namespace {

// Percent-encodes text for use in a link. Letters, digits and "-_.~" stay as they are and every
// other byte becomes two hex digits, so "a (b" turns into "a%20%28b". A UTF-8 character of several
// bytes is escaped byte by byte.
std::string UrlEscaped(std::string_view text) {
    std::string escaped;
    // `unsigned char` matters: `std::isalnum` is undefined for negative values other than EOF,
    // which a plain `char` may hold for bytes above 127.
    for (const unsigned char c : text) {
        const bool isPlain = std::isalnum(c) || Contains("-_.~", std::string(1, static_cast<char>(c)));
        escaped += isPlain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return escaped;
}

}  // namespace

void UISettingPage::BindFields(Binder& binder) {
    binder.Field("closeSettingPageBtn", m_closeSettingPageBtn);
    binder.Field("settingPageCanvas", m_settingPageCanvas);
    m_music.BindFields(binder, "enableMusicBtn", "disableMusicBtn");
    m_sound.BindFields(binder, "enableSoundBtn", "disableSoundBtn");
    binder.Field("enableTermsBtn", m_enableTermsBtn);
    binder.Field("termsView", m_termsView);
    binder.Field("disableTermsBtn", m_disableTermsBtn);
    BindLinkingFields(binder);
}

void UISettingPage::ListOperations(Operations& operations) {
    operations.Add("ButtonEnableSettingPage", this, &UISettingPage::ButtonEnableSettingPage);
    operations.Add("ButtonEmailUs", this, &UISettingPage::ButtonEmailUs);
    operations.Add("ButtonInstagramUs", this, &UISettingPage::ButtonInstagramUs);
    operations.Add("ButtonOpenLanguagePanel", this, &UISettingPage::ButtonOpenLanguagePanel);
}

void UISettingPage::OnFirstFrame() {
    m_closeSettingPageBtn->onClick.Add(this, &UISettingPage::OnClick_CloseSettingPageBtn);
    m_music.enableBtn->onClick.Add(this, &UISettingPage::OnClick_EnableMusicBtn);
    m_music.disableBtn->onClick.Add(this, &UISettingPage::OnClick_DisableMusicBtn);
    m_sound.enableBtn->onClick.Add(this, &UISettingPage::OnClick_EnableSoundBtn);
    m_sound.disableBtn->onClick.Add(this, &UISettingPage::OnClick_DisableSoundBtn);
    m_enableTermsBtn->onClick.Add(this, &UISettingPage::OnClick_EnableTermsBtn);
    m_disableTermsBtn->onClick.Add(this, &UISettingPage::OnClick_DisableTermsBtn);
    SetUpLinkingRows();
}

void UISettingPage::EnableSettingPageCanvas(bool stat) const {
    // Refreshing before the canvas is shown means the player doesn't see outdated switches.
    // Closing needs no refresh.
    if (stat) RefreshSwitches();
    View::SetShown(*m_settingPageCanvas, stat);
}

/// The chapter screen's settings page writes the same keys while this one is away.
void UISettingPage::RefreshSwitches() const {
    m_music.Refresh();
    m_sound.Refresh();
}

// Two things must change together: the switch, through `Set`, and the background music itself,
// through `ToggleBGM`. Leaving out either would let the page and the audio disagree.
void UISettingPage::SwitchMusic(bool isOn) const {
    m_music.Set(isOn);
    App::AudioManager::instance->ToggleBGM(isOn);
}

// Works as `SwitchMusic` does, but for the sound effects, so each can be off while the other is
// on.
void UISettingPage::SwitchSound(bool isOn) const {
    m_sound.Set(isOn);
    App::AudioManager::instance->ToggleSFX(isOn);
}

void UISettingPage::OnClick_EnableTermsBtn() const {
    View::SetShown(*m_termsView, true);
}

void UISettingPage::OnClick_DisableTermsBtn() const {
    View::SetShown(*m_termsView, false);
}

void UISettingPage::ButtonEmailUs() const {
    // Puts the stored player id, the app version and the newest reading in the subject, so that
    // support sees them without asking.
    const std::string subject = fmt::format("Velvetine: Customer Support ({}) (Android {}) ({}) ",
                                            Preferences::GetString(Account::LoginStrategy::KEY_ID),
                                            Application::Version(), Preferences::GetString(Keys::kNewestReading));
    // The subject contains spaces and parentheses, and the stored values could hold "&", which
    // would end the field early; hence the escaping. The body is left empty for the player to
    // write.
    Platform::Links::Current().Open(
        fmt::format("mailto:{}?subject={}&body=", App::Settings::Current().supportAddress, UrlEscaped(subject)));
}

void UISettingPage::ButtonInstagramUs() const {
    Platform::Links::Current().Open(App::Settings::Current().socialProfile);
}

void UISettingPage::ButtonOpenLanguagePanel() const {
    // With no language manager the button does nothing.
    if (const auto languages = App::MultiLanguageManager::instance) languages->EnableLanguageSelectionPanel(true);
}

}  // namespace Tandrel::Library
