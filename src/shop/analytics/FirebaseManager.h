#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/utility/PlacedService.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"
#include "platform/MobileAnalytics.h"
#include "platform/RemoteConfig.h"

namespace Tandrel::Analytics {

/// Starts remote configuration, mobile analytics and push messaging, in that order, and holds back what is reported
/// before analytics is ready. It lives for the whole run.
class FirebaseManager : public PlacedService<FirebaseManager> {
public:
    using Parameters = Platform::MobileAnalytics::Parameters;

    static constexpr auto kMinVersionAndroid = "Min_Version_Android";

    void OnCreate() override;

    bool IsInitialized() const { return isInitialized; }
    /// Each gives true when it went out at once, and false when it is held.
    bool LogEvent(const std::string& name, const Parameters& parameters = {});
    bool SetUserProperty(const std::string& name, const std::string& property);

    /// Raised once a run, when the first fetch has ended, whether or not it brought values.
    Event<> onRemoteConfigFirstActivateFinish;

private:
    static void CreateAndroidNotificationChannel();
    static Task<> FetchAndActivateRemoteConfigAsync();
    static Task<> Activate();

    Fire StartUp();
    Task<> InitalizeFireBase();
    Fire SetUserIDAndLogCachedEventsProperties();
    void ConfigUpdateListenerEventHandler(const Platform::RemoteConfig::Update& update);
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& sender);

    std::vector<std::pair<std::string, Parameters>> analyticsEventCached;
    std::map<std::string, std::string> analyticsPropertiesCached;
    bool isInitialized = false;
};

}  // namespace Tandrel::Analytics
