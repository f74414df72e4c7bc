#pragma once

#include <functional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

/// Where the stand-ins put what would leave the device: one line of JSON each, in "outbox.jsonl" in the data folder.
namespace Tandrel::Platform::Outbox {

/// A failure to write is logged, and disturbs nobody.
void Record(std::string_view service, std::string_view name, const nlohmann::json& data);
void Record(std::string_view service, std::string_view name);

/// Hands every further `{service, name, data}` of this run to `listener`.
void Listen(std::function<void(const nlohmann::json&)> listener);

}  // namespace Tandrel::Platform::Outbox
