/*
 * Writes attribution calls to the outbox under one service name, and keeps no state of its own.
 * Start records the configuration, and Track uses the event token as the record's name.
 */
#include <nlohmann/json.hpp>

#include "engine/runtime/RunLocal.h"
#include "platform/Attribution.h"
#include "platform/Outbox.h"

namespace Tandrel::Platform {
namespace {

constexpr std::string_view kService = "attribution";

class LocalAttribution : public Attribution {
public:
    void Start(const Configuration& configuration) override {
        Outbox::Record(kService, "Start",
                       {{"environment", configuration.environment}, {"logLevel", configuration.logLevel}});
    }

    void Track(const std::string& eventToken, const std::optional<Revenue>& revenue) override {
        // Without revenue the record carries an empty data object, so neither an amount nor a
        // currency appears in it.
        if (!revenue) return Outbox::Record(kService, eventToken);
        Outbox::Record(kService, eventToken, {{"revenue", revenue->amount}, {"currency", revenue->currency}});
    }
};

}  // namespace

Attribution& Attribution::Current() {
    static RunLocal<LocalAttribution> service;
    return *service;
}

}  // namespace Tandrel::Platform
