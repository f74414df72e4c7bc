#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/Clock.h"
#include "engine/runtime/Ref.h"
#include "shop/store/Rewards.h"

namespace Tandrel {
class Binder;
class Button;
class Object;
class Text;
}  // namespace Tandrel

namespace Tandrel::Store {

/// What an advertisement in the shop earns, and how long the player waits for the next one. The end of that wait is
/// stored, and so shared by every shop.
struct AdReward {
    /// Credits the item, and starts the wait once the server has confirmed it.
    Task<> Grant() const;
    /// Nothing when no wait is stored. A stored time that cannot be read is deleted.
    std::optional<Clock::WallTime> ReadWatchADTime() const;

    std::string_view name;
    std::string_view key;
    Item item;
    std::chrono::hours coolDown;
};

/// One of a shop's two advertisement buttons, with its ready face and its count-down face.
class AdRewardButton {
public:
    /// `reward` is a constant that outlives the button.
    explicit AdRewardButton(const AdReward& reward) : m_reward(reward) {}

    /// The fields' names begin with `prefix`.
    void BindFields(Binder& binder, const std::string& prefix);

    /// Shows the face that the stored time calls for.
    void Refresh();
    void CountDown();

    Ref<Button> button;

private:
    void ShowReady(bool isReady) const;

    const AdReward& m_reward;
    Ref<Object> m_watchNowObj;
    Ref<Object> m_timerObj;
    Ref<Text> m_timerText;
    Clock::WallTime m_nextWatchADTime;
};

}  // namespace Tandrel::Store
