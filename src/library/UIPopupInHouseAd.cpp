/*
 * Shows and closes the pop-up for the other games and opens their store pages. Closing through
 * `EnableContainer` also restores the main screen's bar and offers the daily reward, whereas
 * `Withdraw` only hides the container.
 */
#include "library/UIPopupInHouseAd.h"

#include "core/app/AudioManager.h"
#include "core/app/Settings.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/View.h"
#include "library/UIMainScreen.h"
#include "platform/Links.h"
#include "shop/store/UIPopupReward.h"

namespace Tandrel::Library {
namespace {

void OpenStorePage(const std::string& game) {
    App::AudioManager::instance->PlayOneShot("button_click");
    // `at` throws for a missing key, so the settings need an entry under each name that the banner
    // handlers pass.
    Platform::Links::Current().Open(App::Settings::Current().otherGamePages.at(game));
}

}  // namespace

void UIPopupInHouseAd::OfferDailyReward() {
    const Ref<Store::UIPopupReward> reward = Store::UIPopupReward::instance;
    // Does nothing if the reward pop-up doesn't exist yet or no reward is due, so callers needn't
    // check.
    if (reward && reward->IsDailyRewardAvailable()) View::SetShown(*reward->dailyLoginRewardPopup, true);
}

void UIPopupInHouseAd::BindFields(Binder& binder) {
    binder.Field("container", m_container);
    binder.Field("SaltreefImg", m_saltreefImg);
    binder.Field("SaltreefSprite", m_saltreefSprite);
}

void UIPopupInHouseAd::ListOperations(Operations& operations) {
    operations.Add("EnableContainer", this, &UIPopupInHouseAd::EnableContainer);
    operations.Add("OnClick_DuskmoorBanner", this, &UIPopupInHouseAd::OnClick_DuskmoorBanner);
    operations.Add("OnClick_SaltreefBanner", this, &UIPopupInHouseAd::OnClick_SaltreefBanner);
    operations.Add("OnClick_IvorygateBanner", this, &UIPopupInHouseAd::OnClick_IvorygateBanner);
}

void UIPopupInHouseAd::EnableContainer(bool state) {
    View::SetShown(*m_container, state);
    if (state) return m_saltreefImg->SetSprite(m_saltreefSprite);
    // Only closing gets this far. The bar goes back to the slot of the page underneath before the
    // reward may open over it.
    if (UIMainScreen::instance) UIMainScreen::instance->ShowPageSlot();
    OfferDailyReward();
}

void UIPopupInHouseAd::OnClick_DuskmoorBanner() const {
    OpenStorePage("Duskmoor");
}

void UIPopupInHouseAd::OnClick_SaltreefBanner() const {
    OpenStorePage("Saltreef");
}

void UIPopupInHouseAd::OnClick_IvorygateBanner() const {
    OpenStorePage("Ivorygate");
}

}  // namespace Tandrel::Library
