/*
 * Brings up the Firebase services one after another and buffers analytics until they are ready.
 * StartUp sets default configuration values, fetches newer ones, raises the first-activation
 * event, listens for updates and only then initialises analytics, crash reporting and messaging.
 * Until isInitialized is set, LogEvent and SetUserProperty put their input into two caches. Those
 * are emptied once an account user exists, so that what was held is reported after the user id has
 * been set.
 */
#include "shop/analytics/FirebaseManager.h"

#include "core/account/AccountHandler.h"
#include "core/app/Settings.h"
#include "core/utility/LocalTime.h"
#include "engine/runtime/Strings.h"
#include "platform/CrashReporting.h"
#include "platform/Notifications.h"
#include "platform/PushMessaging.h"

namespace Tandrel::Analytics {
namespace {

using Platform::MobileAnalytics;
using Platform::RemoteConfig;

constexpr std::chrono::minutes kMinimumFetchInterval(5);
constexpr double kSecondsBetweenUserChecks = 0.5;

// The picture name is used twice, as the object in the address and as the key of its access token,
// so a picture added to Defaults needs a token in the settings too.
std::string DownloadLink(const std::string& picture) {
    const App::Settings& settings = App::Settings::Current();
    return fmt::format("https://{}/v0/b/{}/o/{}?alt=media&token={}", settings.storageHost, settings.storageBucket,
                       picture, settings.storageAccessTokens.at(picture));
}

// These values apply for any key the server has not supplied, which includes a first launch
// without a network. They are all texts, the flag and the times included, and the times carry
// their own offset from UTC.
RemoteConfig::Values Defaults() {
    return {{"AIChat_Service_Available", "false"},
            {FirebaseManager::kMinVersionAndroid, "1.0.0"},
            {"Min_Version_Kestrova", "1.0.0"},
            {"Min_Version_IOS", "1.0.0"},
            {"EventPack_BannerImageUrl", DownloadLink("valentinesday_eventBanner.png")},
            {"EventPack_PopupImageUrl", DownloadLink("popup_valentinesday.png")},
            {"EventPack_ShopImageUrl", DownloadLink("valentinesday.png")},
            {"EventPack_Items", ""},
            {"EventPack_StartTime", "2023-12-19 00:00:00 -08:00"},
            {"EventPack_EndTime", "2024-01-04 00:00:00 -08:00"},
            {"EventPack_PlayerPrefsPurchaseKey", "EventPackPurchased"}};
}

}  // namespace

void FirebaseManager::OnCreate() {
    if (!ClaimInstance()) return;
    // Nothing waits for this to finish, so the channel below is registered without depending on
    // the configuration fetch.
    StartUp();
    CreateAndroidNotificationChannel();
}

void FirebaseManager::CreateAndroidNotificationChannel() {
    // The id differs from the one AppNotificationManager registers, so the two channels keep
    // separate settings.
    Platform::Notifications::Current().RegisterChannel({.id = "notification",
                                                        .name = "Notification",
                                                        .description = "Reminder Notification",
                                                        .isHighImportance = true,
                                                        .canBypassDoNotDisturb = true,
                                                        .showsBadge = true,
                                                        .hasLights = true,
                                                        .vibrates = true,
                                                        .isPublicOnLockScreen = true});
}

Fire FirebaseManager::StartUp() {
    co_await RemoteConfig::Current().SetDefaults(Defaults());
    // A fetch that reports failure is logged and returns normally, so the start goes on with the
    // values already there.
    co_await FetchAndActivateRemoteConfigAsync();
    // A version check that fails must not keep analytics from starting.
    Log::Guarded(onRemoteConfigFirstActivateFinish);
    // Set after the first fetch, which therefore does not run under this interval.
    co_await RemoteConfig::Current().SetMinimumFetchInterval(kMinimumFetchInterval);
    // Added after the first-activation event has been raised. Later updates activate their values
    // without raising that event again.
    RemoteConfig::Current().onConfigUpdated.Add(this, &FirebaseManager::ConfigUpdateListenerEventHandler);
    co_await InitalizeFireBase();
}

Task<> FirebaseManager::FetchAndActivateRemoteConfigAsync() {
    Log::Info("Fetching data...");
    co_await RemoteConfig::Current().Fetch();
    if (!RemoteConfig::Current().lastFetchSucceeded) {
        co_return Log::Error("Remote data retrieval was unsuccessful\nLastFetchStatus: Failure");
    }
    Log::Info("Remote data retrieval was successful. Now activate retrieved data.");
    co_await Activate();
}

Task<> FirebaseManager::Activate() {
    co_await RemoteConfig::Current().Activate();
    Log::Info("Remote data loaded and ready for use. Last fetch time {}.",
              LocalTime::FormatFull(RemoteConfig::Current().lastFetchTime));
}

// Both failure paths return before isInitialized is set. StartUp runs only from OnCreate, so after
// a failure events and properties stay in the caches for the rest of the run.
Task<> FirebaseManager::InitalizeFireBase() {
    try {
        const std::string status = co_await MobileAnalytics::Current().CheckAndFixDependencies();
        if (status != MobileAnalytics::kAvailable) {
            co_return Log::Error("Could not resolve all Firebase dependencies: {}", status);
        }
    } catch (const std::exception& error) {
        co_return Log::Error("Firebase Init Fail{}", error.what());
    }
    Platform::CrashReporting::Current().ReportUncaughtExceptionsAsFatal();
    Platform::PushMessaging& messaging = Platform::PushMessaging::Current();
    // The handlers are attached before Register, so that a token or message arriving straight
    // after it finds them in place.
    messaging.onTokenReceived.Add(this, &FirebaseManager::OnTokenReceived);
    messaging.onMessageReceived.Add(this, &FirebaseManager::OnMessageReceived);
    messaging.Register();
    // Must be set before the caches are emptied, because the held entries go back through LogEvent
    // and SetUserProperty, which would otherwise cache them again.
    isInitialized = true;
    Log::Info("Firebase is initialized");
    SetUserIDAndLogCachedEventsProperties();
}

// Waits for a signed-in user by checking twice a second in real time. Calls to LogEvent made
// during this wait already go out directly, so they can overtake the held events and be logged
// before the user id is set.
Fire FirebaseManager::SetUserIDAndLogCachedEventsProperties() {
    Log::Info("Firebase Analytics start set user id");
    const auto account = Account::AccountHandler::Instance();
    while (!account->user) co_await RealSeconds(kSecondsBetweenUserChecks);
    MobileAnalytics::Current().SetUserId(account->user->_id);
    Log::Info("Firebase Analytics user id set: {}", account->user->_id);

    // The exchange empties the member first and loops over the values taken out, so the member is
    // not changed under the loop. Properties go before events, so the held events are logged with
    // them in place.
    for (const auto& [name, value] : std::exchange(analyticsPropertiesCached, {})) SetUserProperty(name, value);
    for (const auto& [name, parameters] : std::exchange(analyticsEventCached, {})) LogEvent(name, parameters);
}

bool FirebaseManager::LogEvent(const std::string& name, const Parameters& parameters) {
    if (!isInitialized) {
        Log::Warning(
            "Firebase Event {} cannot be logged now because Firebase is initializing. It is cached and will be logged "
            "once initialization finish.",
            name);
        // Keeps order and repeats: an event logged twice while waiting is sent twice.
        analyticsEventCached.emplace_back(name, parameters);
        return false;
    }
    MobileAnalytics::Current().LogEvent(name, parameters);
    Log::Info("Firebase Event {} logged", name);
    return true;
}

bool FirebaseManager::SetUserProperty(const std::string& name, const std::string& property) {
    if (!isInitialized) {
        Log::Warning(
            "Firebase User Property {}: {} cannot be set now because Firebase is initializing. It is cached and will "
            "be set once initialization finish.",
            name, property);
        // Only the last value for a name is kept. Setting "level" to "1" and then to "2" while
        // waiting sends just "2".
        analyticsPropertiesCached[name] = property;
        return false;
    }
    MobileAnalytics::Current().SetUserProperty(name, property);
    Log::Info("Firebase User Property {}: {} set", name, property);
    return true;
}

// An error ends the handler before anything is activated, so the current values stay in use. A
// good update goes straight to activation, with no Fetch of its own.
void FirebaseManager::ConfigUpdateListenerEventHandler(const RemoteConfig::Update& update) {
    if (!update.error.empty()) return Log::Info("Error occurred while listening: {}", update.error);
    Log::Info("Updated keys: {}", Join(update.updatedKeys, ", "));
    Activate();
}

// The parameter is left unnamed and the token itself is kept out of the log.
void FirebaseManager::OnTokenReceived(const std::string&) {
    Log::Info("Received a registration token");
}

void FirebaseManager::OnMessageReceived(const std::string& sender) {
    Log::Info("Received a new message from: {}", sender);
}

}  // namespace Tandrel::Analytics
