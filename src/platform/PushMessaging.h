#pragma once

#include <string>

#include "engine/runtime/Event.h"

namespace Tandrel::Platform {

/// The push-messaging service. One lives for the whole run.
class PushMessaging {
public:
    static PushMessaging& Current();

    virtual ~PushMessaging() = default;

    /// Asks for this device's registration token, which arrives in a later frame.
    virtual void Register() = 0;

    Event<std::string> onTokenReceived;
    /// With the message's sender.
    Event<std::string> onMessageReceived;
};

}  // namespace Tandrel::Platform
