/*
 * Pays out an advertisement's item and switches its button between a ready face and a count-down.
 * Grant stores the end of the wait under the reward's key, Refresh copies it into
 * m_nextWatchADTime, and CountDown works from that copy, so a new wait shows only after another
 * Refresh.
 */
#include "shop/store/AdRewardButton.h"

#include "core/utility/LocalTime.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tandrel::Store {

Task<> AdReward::Grant() const {
    Rewards::Burst(item.itemType, item.itemCount);
    if (!co_await Rewards::Claim(std::string(key), item)) co_return;
    Preferences::SetString(key, LocalTime::FormatShort(Clock::Now() + coolDown));
}

std::optional<Clock::WallTime> AdReward::ReadWatchADTime() const {
    const std::string stored = Preferences::GetString(key);
    if (stored.empty()) return std::nullopt;
    const auto time = LocalTime::ParseShort(stored);
    if (!time) {
        Log::Warning("{} ad next watch time string parse failed, now delete the old wrong format string.", name);
        Preferences::DeleteKey(key);
    }
    return time;
}

void AdRewardButton::BindFields(Binder& binder, const std::string& prefix) {
    binder.Field(prefix + "Btn", button);
    binder.Field(prefix + "WatchNowObj", m_watchNowObj);
    binder.Field(prefix + "TimerObj", m_timerObj);
    binder.Field(prefix + "TimerText", m_timerText);
}

void AdRewardButton::Refresh() {
    // With nothing stored, the default time lies far in the past, so the button comes up ready.
    m_nextWatchADTime = m_reward.ReadWatchADTime().value_or(Clock::WallTime());
    ShowReady(Clock::Now() > m_nextWatchADTime);
    CountDown();
}

void AdRewardButton::CountDown() {
    if (!m_timerObj->IsActive()) return;
    if (Clock::Now() > m_nextWatchADTime) return ShowReady(true);
    m_timerText->SetText(LocalTime::FormatTimeLeft(m_nextWatchADTime));
}

void AdRewardButton::ShowReady(bool isReady) const {
    // While a claim under this key is running, the ready face can show with its button disabled,
    // which keeps a second press from claiming again.
    button->interactable = isReady && !Rewards::IsClaiming(m_reward.key);
    m_watchNowObj->SetActive(isReady);
    m_timerObj->SetActive(!isReady);
}

}  // namespace Tandrel::Store
