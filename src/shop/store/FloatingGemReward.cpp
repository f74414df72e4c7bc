/*
 * Runs a floating button whose panel gives gems. OnShow enables the buttons, reads the stored time
 * and picks the face; a tap then opens the panel, and ButtonWatchAd disables the buttons before it
 * goes on to the claim. They stay disabled until OnShow or WatchAdCallBack enables them again,
 * which is what limits that path to one gift a visit.
 */
#include "shop/store/FloatingGemReward.h"

#include "core/app/InternetManager.h"
#include "core/app/MultiLanguageManager.h"
#include "core/utility/LocalTime.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Changes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "shop/analytics/FirebaseManager.h"
#include "shop/store/PreferenceKeys.h"
#include "shop/store/Rewards.h"

namespace Tandrel::Store {
namespace {

constexpr Item kReward{ItemType::gem, 2};
constexpr std::chrono::hours kCoolDown{1};
constexpr auto kCoolDownWording = "Come back in\n<size=80>{0}</size>\nfor more diamonds.";

}  // namespace

void FloatingGemReward::BindFields(Binder& binder) {
    binder.Field("buttons", m_buttons);
    binder.Field("mainContainer", m_mainContainer);
    binder.Field("component_normal_0", m_readyFace);
    binder.Field("component_coolDown_2", m_coolDownFace);
    binder.Field("coolDownTimer_Text", m_coolDownTimerText);
}

void FloatingGemReward::ListOperations(Operations& operations) {
    // The base adds the press and release handlers, through which a tap reaches OnTap.
    FloatingWidget::ListOperations(operations);
    operations.Add("ButtonWatchAd", this, &FloatingGemReward::ButtonWatchAd);
    operations.Add("ButtonClaimRewards", this, &FloatingGemReward::ButtonClaimRewards);
    operations.Add("ButtonClosePanel", this, &FloatingGemReward::ButtonClosePanel);
    operations.Add("WatchAdCallBack", this, &FloatingGemReward::WatchAdCallBack);
}

void FloatingGemReward::OnCreate() {
    if (!instance) instance = this;
}

void FloatingGemReward::OnShow() {
    // The widget is kept with the hub, so each showing stands for a new home screen.
    EnableButtons(true);
    ReadWatchADTime();
    RefreshUI();
}

void FloatingGemReward::OnUpdate() {
    if (m_currentUiState != kCoolingDown || !m_mainContainer->IsActiveSelf()) return;
    Changes::Note();
    const std::string wording = App::MultiLanguageManager::Translate("ADNormal_Cooldown", kCoolDownWording);
    m_coolDownTimerText->SetText(ReplaceAll(wording, "{0}", LocalTime::FormatTimeLeft(m_nextWatchADTime)));
    RefreshUI();
}

void FloatingGemReward::OnTap() {
    App::InternetManager::instance->CheckInternetConnection(false);
    EnableAdUi(true);
}

void FloatingGemReward::EnableAdUi(bool stat) const {
    View::SetShown(*m_mainContainer, stat);
}

void FloatingGemReward::EnableButtons(bool stat) const {
    for (const Ref<Button>& button : m_buttons) button->interactable = stat;
}

void FloatingGemReward::ChangeUIState(int state) {
    // The state and both faces change together here, so the two faces are never active at once;
    // kBlank hides both.
    m_currentUiState = state;
    m_readyFace->SetActive(state == kReady);
    m_coolDownFace->SetActive(state == kCoolingDown);
}

void FloatingGemReward::RefreshUI() {
    // The end of the wait itself still counts as waiting: with a stored time of 15:00:00, that
    // very moment gives kBlank and any later one kReady.
    ChangeUIState(Clock::Now() > m_nextWatchADTime ? kReady : kBlank);
}

void FloatingGemReward::ReadWatchADTime() {
    const std::string stored = Preferences::GetString(Keys::kFloatingGemRewardTime);
    // Text that cannot be parsed falls back to the default time, which is long past and so reads
    // as ready.
    m_nextWatchADTime = LocalTime::ParseFull(stored).value_or(Clock::WallTime());
}

void FloatingGemReward::AssignWatchADTime() const {
    Preferences::SetString(Keys::kFloatingGemRewardTime, LocalTime::FormatFull(Clock::Now() + kCoolDown));
}

void FloatingGemReward::WatchAdCallBack() {
    EnableButtons(true);
    AssignWatchADTime();
    // Read back from the preferences, so that the member holds the same time that a later OnShow
    // will find.
    ReadWatchADTime();
    ChangeUIState(kBlank);
}

void FloatingGemReward::ButtonWatchAd() {
    // Disabled before the claim starts, so that a quick second press cannot claim again.
    EnableButtons(false);
    Analytics::FirebaseManager::instance->LogEvent("ClickMyAdButton");
    ButtonClaimRewards();
}

void FloatingGemReward::ButtonClaimRewards() {
    ChangeUIState(kCoolingDown);
    RefreshUI();
    Rewards::Burst(kReward.itemType, kReward.itemCount);
    Rewards::Claim(std::string(Keys::kFloatingGemRewardTime), kReward, Rewards::Next::IsAnother);
}

}  // namespace Tandrel::Store
