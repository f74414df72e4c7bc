/*
 * Records channels, scheduled notifications and cancellations in the outbox, and displays nothing.
 * No state is kept between calls, so Send does not check that its channel was registered, and the
 * cancelling methods add a record without touching earlier ones.
 */
#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include "engine/runtime/RunLocal.h"
#include "platform/Notifications.h"
#include "platform/Outbox.h"

namespace Tandrel::Platform {
namespace {

constexpr std::string_view kService = "notifications";

class LocalNotifications : public Notifications {
public:
    void RegisterChannel(const Channel& channel) override {
        // Two of the flags are written as words, so a channel with isHighImportance set has the
        // importance "high" and otherwise "default". The remaining flags stay JSON booleans.
        Outbox::Record(kService, "RegisterChannel",
                       {{"id", channel.id},
                        {"name", channel.name},
                        {"description", channel.description},
                        {"importance", channel.isHighImportance ? "high" : "default"},
                        {"bypassesDoNotDisturb", channel.canBypassDoNotDisturb},
                        {"badge", channel.showsBadge},
                        {"lights", channel.hasLights},
                        {"vibration", channel.vibrates},
                        {"lockScreen", channel.isPublicOnLockScreen ? "public" : "private"}});
    }

    void Send(const Notification& notification, const std::string& channelId) override {
        // The conversion to time_t leaves whole seconds, and the result is in the device's time
        // zone. Half past six in the evening ends in "18:30:00", after the date as year, month and
        // day.
        const std::tm local = fmt::localtime(std::chrono::system_clock::to_time_t(notification.fireTime));
        Outbox::Record(kService, "Schedule",
                       {{"channel", channelId},
                        {"title", notification.title},
                        {"text", notification.text},
                        {"smallIcon", notification.smallIcon},
                        {"largeIcon", notification.largeIcon},
                        {"fireTime", fmt::format("{:%F %T}", local)}});
    }

    void CancelAllDisplayed() override { Outbox::Record(kService, "CancelAllDisplayed"); }
    void CancelAll() override { Outbox::Record(kService, "CancelAll"); }
};

}  // namespace

Notifications& Notifications::Current() {
    static RunLocal<LocalNotifications> service;
    return *service;
}

}  // namespace Tandrel::Platform
