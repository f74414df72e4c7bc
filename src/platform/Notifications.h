#pragma once

#include <string>

#include "engine/runtime/Clock.h"

namespace Tandrel::Platform {

/// The phone's local notifications. One lives for the whole run.
class Notifications {
public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        bool isHighImportance = false;
        bool canBypassDoNotDisturb = false;
        bool showsBadge = false;
        bool hasLights = false;
        bool vibrates = false;
        bool isPublicOnLockScreen = false;
    };

    struct Notification {
        std::string title;
        std::string text;
        std::string smallIcon;
        std::string largeIcon;
        Clock::WallTime fireTime;
    };

    static Notifications& Current();

    virtual ~Notifications() = default;

    virtual void RegisterChannel(const Channel& channel) = 0;
    virtual void Send(const Notification& notification, const std::string& channelId) = 0;
    virtual void CancelAllDisplayed() = 0;
    /// Those that are scheduled and those that are displayed.
    virtual void CancelAll() = 0;
};

}  // namespace Tandrel::Platform
