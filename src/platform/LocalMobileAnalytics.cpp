/*
 * Writes analytics events, the user's id and user properties to the outbox under one service name.
 * The dependency check reports the available status one frame later, whatever the state of the
 * device.
 */
#include <nlohmann/json.hpp>

#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Wait.h"
#include "platform/MobileAnalytics.h"
#include "platform/Outbox.h"

namespace Tandrel::Platform {
namespace {

constexpr std::string_view kService = "analytics";

class LocalMobileAnalytics : public MobileAnalytics {
public:
    Task<std::string> CheckAndFixDependencies() override {
        co_await NextFrame();
        co_return kAvailable;
    }

    void LogEvent(const std::string& name, const Parameters& parameters) override {
        auto data = nlohmann::json::object();
        for (const auto& parameter : parameters) {
            // Visiting keeps the parameter's type: a value of 1.5 becomes a JSON number, and a
            // currency of "USD" becomes a JSON string.
            std::visit([&](const auto& value) { data[parameter.first] = value; }, parameter.second);
        }
        Outbox::Record(kService, name, data);
    }

    void SetUserId(const std::string& id) override { Outbox::Record(kService, "SetUserId", {{"id", id}}); }

    void SetUserProperty(const std::string& name, const std::string& value) override {
        // The property's name becomes the key, so "level" and "7" are recorded as {"level":"7"}.
        Outbox::Record(kService, "SetUserProperty", {{name, value}});
    }
};

}  // namespace

MobileAnalytics& MobileAnalytics::Current() {
    static RunLocal<LocalMobileAnalytics> service;
    return *service;
}

}  // namespace Tandrel::Platform
