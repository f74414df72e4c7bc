/*
 * Keeps remote settings in three layers: defaults, fetched values and active values. Fetch
 * replaces the fetched layer from the server, Activate copies it over the active one and saves it
 * to a file, and GetString reads the active layer before the defaults. SetDefaults also starts
 * Watch, which fetches at intervals and announces changes, leaving it to the listener to activate
 * them.
 */
#include <nlohmann/json.hpp>

#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Wait.h"
#include "platform/Outages.h"
#include "platform/RemoteConfig.h"

namespace Tandrel::Platform {
namespace {

constexpr double kSecondsBetweenLooks = 30;
constexpr std::size_t kLargestReply = 64 * 1024;

std::string ActiveFile() {
    return Application::DataFolder() + "/remote-config.json";
}

/// Nothing for anything but an object. Values that are lists or objects themselves are left out.
std::optional<RemoteConfig::Values> ParseValues(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in nothing as well.
    const auto object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    RemoteConfig::Values values;
    for (const auto& entry : object.items()) {
        const nlohmann::json& value = entry.value();
        // Strings are taken as they are, because dump would put quotes round them. Thus
        // {"a":"x","b":3,"c":true,"d":[1]} gives "x", "3" and "true", and leaves out d.
        if (value.is_primitive()) values[entry.key()] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return values;
}

/// The stand-in, which takes its values from the local server and looks there for changes while anyone listens.
class LocalRemoteConfig : public RemoteConfig {
public:
    Task<> SetDefaults(Values defaults) override {
        m_defaults = std::move(defaults);
        Watch();
        co_await NextFrame();
    }

    Task<> Fetch() override {
        const HttpTransferPtr transfer =
            HttpClient::Current().Send({.url = server + "/remote-config", .replyLimit = kLargestReply});
        co_await NextFrame();
        co_await Until([transfer] { return transfer->IsDone(); });
        const bool isAnswered = transfer->error.empty() && !Outages::IsFailing(Outages::Service::RemoteConfig);
        const auto values = isAnswered ? ParseValues(transfer->body) : std::nullopt;
        lastFetchSucceeded = values.has_value();
        // A failed fetch keeps the earlier values and the time of the last success.
        if (!values) co_return;
        m_fetched = *values;
        lastFetchTime = Clock::Now();
    }

    Task<> Activate() override {
        co_await NextFrame();
        // The exchange puts the fetched values in force and gives back the old ones. If the two
        // are equal, the file is not written again.
        if (std::exchange(m_active, m_fetched) == m_fetched) co_return;
        Log::Guarded([this] { Files::WriteWhole(ActiveFile(), nlohmann::json(m_active).dump()); });
    }

    /// The local server has no quota to protect.
    Task<> SetMinimumFetchInterval(std::chrono::milliseconds) override { co_await NextFrame(); }

    std::string GetString(const std::string& key) const override {
        for (const Values* values : {&m_active, &m_defaults}) {
            // Presence decides, not content, so an active value that is empty still hides the
            // default.
            if (values->contains(key)) return values->at(key);
        }
        return "";
    }

private:
    Fire Watch() {
        while (true) {
            co_await RealSeconds(kSecondsBetweenLooks);
            if (!onConfigUpdated.HasSubscribers()) continue;
            const bool wasReachable = lastFetchSucceeded;
            // Copied at each look, so values that someone else fetched between two looks are not
            // announced here.
            const Values before = m_fetched;
            co_await Fetch();

            // The error is set only on the change from a successful fetch to a failed one, so a
            // lasting outage is announced once.
            Update update{.error = wasReachable && !lastFetchSucceeded ? "ConfigUpdateUnavailable" : ""};
            for (const auto& [key, value] : m_fetched) {
                // If {a:1, b:2} becomes {a:1, b:3, c:4}, the keys are b and c. A key that has
                // disappeared is not listed, but the update is still raised.
                if (!before.contains(key) || before.at(key) != value) update.updatedKeys.push_back(key);
            }
            if (m_fetched != before || !update.error.empty()) onConfigUpdated(update);
        }
    }

    Values m_defaults;
    Values m_active = ParseValues(Files::Read(ActiveFile()).value_or("")).value_or(Values{});
    // Starts from the active values, so it must be declared after m_active. Activating before any
    // fetch then changes nothing.
    Values m_fetched = m_active;
};

}  // namespace

RemoteConfig& RemoteConfig::Current() {
    static RunLocal<LocalRemoteConfig> service;
    return *service;
}

}  // namespace Tandrel::Platform
