/*
 * Decides whether the daily reward is due and credits its gems and tickets as two separate claims.
 * Preferences hold three day numbers: one for each part, and one for the whole reward that is
 * written once both parts are in. A failure halfway therefore leaves the reward due, and the next
 * attempt claims just the part that is missing.
 */
#include "shop/store/UIPopupReward.h"

#include "core/utility/LocalTime.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "shop/ads/PreferenceKeys.h"
#include "shop/ads/UIPopupAdReward.h"
#include "shop/store/PreferenceKeys.h"

namespace Tandrel::Store {
namespace {

constexpr Item kGems{ItemType::gem, 20};
constexpr Item kTickets{ItemType::ticket, 2};
constexpr int kGemParticles = 8;
constexpr int kTicketParticles = 2;
constexpr double kSecondsBeforeCredit = 1;

}  // namespace

void UIPopupReward::BindFields(Binder& binder) {
    binder.Field("claimBtn", m_claimBtn);
    binder.Field("dailyLoginRewardPopup", dailyLoginRewardPopup);
}

void UIPopupReward::OnFirstFrame() {
    m_claimBtn->onClick.Add(this, &UIPopupReward::ButtonGetRewardGem);
}

// Also writes: when a recorded day has passed, the advertisement reward count is set back to its
// maximum.
bool UIPopupReward::IsDailyRewardAvailable() const {
    if (m_isClaiming) return false;
    if (!Preferences::HasKey(Keys::kDailyReward)) return true;

    const int recordDate = Preferences::GetInt(Keys::kDailyReward);
    const int nowDate = LocalTime::DayNumber(Clock::Now());
    Log::Info("recordDate: {}", recordDate);
    Log::Info("nowDate: {}", nowDate);
    // With 100 recorded, day 100 gives false and day 101 goes on. A clock set back to day 99 gives
    // false too.
    if (recordDate >= nowDate) return false;

    Preferences::SetInt(Ads::Keys::kAdReward, Ads::UIPopupAdReward::adreward_max);
    Log::Info("Show daily reward because day has passed");
    return true;
}

void UIPopupReward::ButtonGetRewardGem() {
    if (!m_isClaiming) OnClick_GetRewardGem();
}

Fire UIPopupReward::OnClick_GetRewardGem() {
    m_isClaiming = true;
    // Releases the flag on each way out, including an exception, so that the button works again.
    const Finally release([this] { m_isClaiming = false; });
    Rewards::Burst(ItemType::gem, kGemParticles);
    Rewards::Burst(ItemType::ticket, kTicketParticles);
    View::SetShown(*dailyLoginRewardPopup, false);
    co_await RealSeconds(kSecondsBeforeCredit);

    // Read once for both parts, so that midnight between the two credits cannot give them
    // different days.
    const int today = LocalTime::DayNumber(Clock::Now());
    const bool hasGems = co_await CreditOnce(Keys::kDailyRewardGems, kGems, today);
    const bool hasTickets = co_await CreditOnce(Keys::kDailyRewardTickets, kTickets, today);
    if (hasGems && hasTickets) Preferences::SetInt(Keys::kDailyReward, today);
}

Task<bool> UIPopupReward::CreditOnce(std::string_view key, Item item, int day) {
    // If gems were credited on day 100 and tickets failed, a second attempt that day passes the
    // gems here without a claim.
    if (Preferences::GetInt(key) == day) co_return true;
    // Each day's reward is a credit of its own, which a lost reply of the day before must not stand for.
    if (!co_await Rewards::Claim(fmt::format("{}_{}", key, day), item)) co_return false;
    Preferences::SetInt(key, day);
    co_return true;
}

}  // namespace Tandrel::Store
