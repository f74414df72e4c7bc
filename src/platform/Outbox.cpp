/*
 * Appends each event to a file as a line of JSON, then hands the same event to the current
 * listener, if there is one.
 */
#include "platform/Outbox.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/io/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/RunLocal.h"

namespace Tandrel::Platform::Outbox {
namespace {

RunLocal<std::function<void(const nlohmann::json&)>> currentListener;

}  // namespace

void Record(std::string_view service, std::string_view name, const nlohmann::json& data) {
    const nlohmann::json event{{"service", service}, {"name", name}, {"data", data}};
    std::ofstream file(Application::DataFolder() + "/outbox.jsonl", std::ios::app);
    // Invalid UTF-8 is replaced instead of making dump throw. The flush comes before the test
    // below, so that a failed write shows there.
    file << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    if (!file) Log::Warning("Could not write the event {} to the outbox", name);
    if (*currentListener) (*currentListener)(event);
}

void Record(std::string_view service, std::string_view name) {
    Record(service, name, nlohmann::json::object());
}

// Replaces the previous listener, and an empty function ends the listening.
void Listen(std::function<void(const nlohmann::json&)> listener) {
    *currentListener = std::move(listener);
}

}  // namespace Tandrel::Platform::Outbox
