/*
 * Handles the two answers to the rating request, both of which end in ChapterExit::ReturnHome.
 * Agreeing opens the store page, claims ten gems and leaves after a short delay, while declining
 * plays an interstitial and leaves at once.
 */
#include "shop/store/UIPopupRateUs.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "shop/ads/AdMobManager.h"
#include "shop/store/ChapterExit.h"
#include "shop/store/Rewards.h"

namespace Tandrel::Store {
namespace {

constexpr Item kReward{ItemType::gem, 10};
constexpr double kSecondsBeforeLeaving = 0.5;

}  // namespace

void UIPopupRateUs::BindFields(Binder& binder) {
    binder.Field("commentBtn", m_commentBtn);
    binder.Field("exitBtn", m_exitBtn);
}

void UIPopupRateUs::OnFirstFrame() {
    m_commentBtn->onClick.Add(this, &UIPopupRateUs::OnClickCommentRateUs);
    m_exitBtn->onClick.Add(this, &UIPopupRateUs::OnClickExit);
}

void UIPopupRateUs::OnClickCommentRateUs() {
    Rewards::OpenRatingPage();
    Rewards::ReportRating();
    TakeAnswer(m_commentBtn);
    Rewards::Burst(kReward.itemType, kReward.itemCount);
    // Nothing here waits for the result, so the way home does not depend on the server's reply.
    // The fixed name makes a later claim a retry of the same reward.
    Rewards::Claim("ChapterRating", kReward);
    Start(DelayLoadScene());
}

void UIPopupRateUs::OnClickExit() {
    TakeAnswer(m_exitBtn);
    Ads::AdMobManager::instance->PlayInterstitialAD(Ads::AdMobManager::kChapterEndPlacement);
    ChapterExit::ReturnHome();
}

void UIPopupRateUs::TakeAnswer(const Ref<Button>& tapped) const {
    // The other button would finish the chapter a second time.
    m_commentBtn->interactable = false;
    m_exitBtn->interactable = false;
    tapped->SetActive(false);
}

Routine UIPopupRateUs::DelayLoadScene() {
    // Leaves the particles half a second on screen before the pop-up is hidden.
    co_await Seconds(kSecondsBeforeLeaving);
    View::SetShown(Owner(), false);
    ChapterExit::ReturnHome();
}

}  // namespace Tandrel::Store
