/*
 * Passes named events and purchases on to the attribution service, looking up the token for each
 * name in the settings. OnCreate has to win the instance claim before it starts the service, so a
 * duplicate object does not start it again.
 */
#include "shop/analytics/Adjust_Manager.h"

#include "core/app/Settings.h"
#include "engine/io/Preferences.h"
#include "platform/Attribution.h"
#include "shop/analytics/PreferenceKeys.h"

namespace Tandrel::Analytics {

using App::Settings;
using Platform::Attribution;

void Adjust_Manager::OnCreate() {
    if (!ClaimInstance("Adjust_Manager already exists, destory object")) return;
    Attribution::Current().Start({.appToken = Settings::Current().attributionAppToken,
                                  .environment = "production",
                                  .logLevel = "verbose",
                                  .allowsSuppressLogLevel = true});
}

void Adjust_Manager::Track(const std::string& eventName) {
    // No contains check comes first, unlike in IAP_Products, so a name tracked here needs its
    // entry in the settings.
    Attribution::Current().Track(Settings::Current().attributionEventTokens.at(eventName), std::nullopt);
}

void Adjust_Manager::EngagedUser() {
    if (Preferences::HasKey(Keys::kAdjustEngagedUser)) return;
    // Only the presence of the key is tested, and it is stored before the event goes out, so a
    // repeated call reports nothing.
    Preferences::SetInt(Keys::kAdjustEngagedUser, 1);
    Track("EngagedUser");
}

void Adjust_Manager::IAP_Products(float val, const std::string& iapName) {
    const Settings::Table& tokens = Settings::Current().attributionPurchaseTokens;
    if (tokens.contains(iapName)) Attribution::Current().Track(tokens.at(iapName), Attribution::Revenue{val, "USD"});
}

}  // namespace Tandrel::Analytics
