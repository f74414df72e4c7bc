/*
 * Picks the packaged configuration, keeps it for the run and clears the cache folders it lists
 * once a day. `Instance` searches on demand, and `ServerUrl` goes through it. The day of the last
 * clearing is kept in the preferences, so it outlasts the run.
 */
#include "core/app/Config.h"

#include <fmt/chrono.h>

#include "core/app/PreferenceKeys.h"
#include "core/files/DataFolder.h"
#include "engine/io/Application.h"
#include "engine/io/JsonAsset.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/RunLocal.h"

namespace Tandrel::App {
namespace {

RunLocal<std::shared_ptr<const Config>> instance;

std::shared_ptr<const Config> FindInUse() {
    for (const std::string name : {"Config - Dev", "Config - Local"}) {
        const auto config = ReadJsonAsset<Config>(*Resources::Source(), "settings/" + name);
        // A file that cannot be read is passed over just like one that is not marked in use.
        if (!config || !config->inUse) continue;
        if (!Application::ServerOverride().empty()) config->api.url = Application::ServerOverride();
        // This comes after the override, so a server from the command line loses its trailing
        // slash too.
        if (config->api.url.ends_with('/')) config->api.url.pop_back();
        Log::Info("<color=green>Using {}.</color>", name);
        return config;
    }
    Log::Error("No game config is in use.");
    return nullptr;
}

void ClearFolder(const std::string& folder) {
    std::filesystem::path path;
    try {
        path = Files::DataPath(folder);
    } catch (const std::runtime_error& refusal) {
        // A refused path costs only this folder; the caller goes on with the next one.
        return Log::Error(refusal.what());
    }
    Log::Info("Clear folder in cache: {}", path.string());
    if (std::filesystem::is_directory(path)) std::filesystem::remove_all(path);
}

}  // namespace

void Config::API::Read(const JsonReader& json) {
    json.Field("url", url);
}

void Config::Cache::Read(const JsonReader& json) {
    int duration = 0;
    json.Field("invalidationDuration", duration);
    // The number is cast unchecked: 0 is `DAILY`, and with another number `ClearCahceIfExpired`
    // never clears.
    invalidationDuration = static_cast<InvalidationDuration>(duration);
    json.Field("folders", folders);
}

bool Config::Cache::ClearCahceIfExpired() const {
    if (invalidationDuration != InvalidationDuration::DAILY) return false;
    const auto today = fmt::format("{:%d/%m/%y}", fmt::localtime(std::chrono::system_clock::to_time_t(Clock::Now())));
    if (Preferences::GetString(Keys::kCacheDate) == today) return false;

    for (const std::string& folder : folders) ClearFolder(folder);
    // The day is stored last. If a deletion throws, the old value stays and the next call tries
    // all folders again.
    Preferences::SetString(Keys::kCacheDate, today);
    return true;
}

const Config* Config::Instance() {
    // A failed search is not remembered, so the next call searches, and logs the error, again.
    if (!*instance) *instance = FindInUse();
    return instance->get();
}

std::string Config::ServerUrl() {
    const Config* config = Instance();
    return config ? config->api.url : "";
}

void Config::Read(const JsonReader& json) {
    json.Field("inUse", inUse);
    json.Field("api", api);
    json.Field("cache", cache);
}

}  // namespace Tandrel::App
