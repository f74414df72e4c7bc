/*
 * Passes each custom event to the outbox under the service name "custom". The result is "Ok" even
 * when the outbox could not write its line.
 */
#include <nlohmann/json.hpp>

#include "engine/runtime/RunLocal.h"
#include "platform/CustomEvents.h"
#include "platform/Outbox.h"

namespace Tandrel::Platform {
namespace {

class LocalCustomEvents : public CustomEvents {
public:
    std::string Send(const std::string& name, const Data& data) override {
        Outbox::Record("custom", name, data);
        return "Ok";
    }
};

}  // namespace

CustomEvents& CustomEvents::Current() {
    static RunLocal<LocalCustomEvents> service;
    return *service;
}

}  // namespace Tandrel::Platform
