#pragma once

#include <memory>
#include <string>

#include "engine/runtime/Clock.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"
#include "platform/Ad.h"

namespace Tandrel::Ads {

/// Keeps one advertisement loaded and fresh, and shows it behind the cover-up. The advertising manager has a slot for
/// each format and placement.
class AdSlot : public Component {
public:
    struct Setup {
        Platform::Ad::Format format;
        std::string unitId;
        /// As the log calls it: "Rewarded ad".
        std::string title;
        /// The analytics event for an advertisement that fails to open.
        std::string failureEvent;
        int expireHours = 1;
        Ref<Object> coverUp;
    };

    /// Whether it holds an advertisement that the service can show.
    bool CanShow() const { return m_ad && m_ad->CanShow(); }
    bool IsShowing() const { return m_isShowing; }

    /// Asks for a fresh advertisement. A load that fails is not repeated by itself.
    Fire Load();
    /// False when none is ready; a new one is then asked for.
    bool Show();

    Setup setup;
    Event<> onRewarded;
    /// Raised while the cover-up is still there.
    Event<> onClosed;

private:
    std::string LowerTitle() const;
    void Listen(Platform::Ad& ad);
    void OnPaid(const Platform::Ad::Revenue& revenue) const;
    void OnClosed();
    void OnFailedToOpen(const std::string& error);
    void EndShowing();
    Routine IERefresh();

    std::shared_ptr<Platform::Ad> m_ad;
    /// The refresh routine follows frame time, which stands still in the background; this does not.
    Clock::WallTime m_expireTime;
    RoutineHandle m_refresh;
    bool m_isLoading = false;
    bool m_isShowing = false;
};

}  // namespace Tandrel::Ads
