/*
 * Sends the player to the rating page and pays ten gems for the first time. GiveReward runs on by
 * itself after ButtonRateUs has closed the popup, and sets the completed flag only when the claim
 * succeeds, so a failed claim leaves the reward open for another press.
 */
#include "shop/store/FloatingRateUs.h"

#include "core/app/InternetManager.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/View.h"
#include "shop/store/PreferenceKeys.h"
#include "shop/store/Rewards.h"

namespace Tandrel::Store {
namespace {

constexpr Item kReward{ItemType::gem, 10};

}  // namespace

bool FloatingRateUs::ReadRateUsCompleted() {
    return Preferences::GetInt(Keys::kRateUsCompleted) == 1;
}

void FloatingRateUs::SetRateUsCompleted() {
    Preferences::SetInt(Keys::kRateUsCompleted, 1);
}

void FloatingRateUs::BindFields(Binder& binder) {
    binder.Field("popup", m_popup);
}

void FloatingRateUs::ListOperations(Operations& operations) {
    FloatingWidget::ListOperations(operations);
    operations.Add("ButtonRateUs", this, &FloatingRateUs::ButtonRateUs);
    operations.Add("ButtonClosePopup", this, &FloatingRateUs::ButtonClosePopup);
}

void FloatingRateUs::OnCreate() {
    if (!instance) instance = this;
}

void FloatingRateUs::OnTap() {
    App::InternetManager::instance->CheckInternetConnection(false);
    EnablePopup(true);
}

void FloatingRateUs::EnablePopup(bool stat) const {
    View::SetShown(*m_popup, stat);
}

void FloatingRateUs::ButtonRateUs() const {
    Rewards::OpenRatingPage();
    // The flag is not set until the claim is confirmed. IsClaiming covers the time in between, and
    // works because GiveReward claims under this same key.
    if (!ReadRateUsCompleted() && !Rewards::IsClaiming(Keys::kRateUsCompleted)) GiveReward();
    EnablePopup(false);
}

Fire FloatingRateUs::GiveReward() {
    Rewards::ReportRating();
    Rewards::Burst(kReward.itemType, kReward.itemCount);
    if (co_await Rewards::Claim(std::string(Keys::kRateUsCompleted), kReward)) SetRateUsCompleted();
}

}  // namespace Tandrel::Store
