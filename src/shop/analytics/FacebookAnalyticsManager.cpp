/*
 * Reports events and purchases to Facebook. Events wait in a routine until the service is
 * initialised, while purchases are logged directly. Activation runs on creation and again on each
 * resume, and initialises the service only if that has not been done.
 */
#include "shop/analytics/FacebookAnalyticsManager.h"

#include "engine/io/Preferences.h"
#include "engine/runtime/Strings.h"
#include "platform/FacebookService.h"
#include "shop/analytics/PreferenceKeys.h"

namespace Tandrel::Analytics {

using Platform::FacebookService;

void FacebookAnalyticsManager::OnCreate() {
    if (ClaimInstance()) Activate();
}

Fire FacebookAnalyticsManager::Activate() {
    if (!FacebookService::Current().IsInitialized()) co_await FacebookService::Current().Init(nullptr);
    FacebookService::Current().ActivateApp();
}

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle while it waits.
Routine FacebookAnalyticsManager::IEQueueAppEvent(std::string eventName, int eventCount) {
    co_await Until([] { return FacebookService::Current().IsInitialized(); });
    co_await NextFrame();
    // The service refuses names with these characters.
    const std::string cleaned = ReplaceAll(ReplaceAll(ReplaceAll(eventName, "'", ""), ".", " "), "  ", " ");
    // The order of the replacements matters, since a removed dot can leave two spaces: "Mr. King's
    // Heir" becomes "Mr. Kings Heir", then "Mr  Kings Heir", then "Mr Kings Heir".
    FacebookService::Current().LogAppEvent(cleaned, static_cast<float>(eventCount));
}

void FacebookAnalyticsManager::EngagedUser() {
    if (Preferences::HasKey(Keys::kFacebookEngagedUser)) return;
    Preferences::SetInt(Keys::kFacebookEngagedUser, 1);
    Queue("Engaged_User");
}

void FacebookAnalyticsManager::StartBookChapter(const std::string& bookName, int bookChapter) {
    Queue(fmt::format("{} Chapter {} Start", bookName, bookChapter));
}

void FacebookAnalyticsManager::CompleteBookChapter(const std::string& bookName, int bookChapter) {
    Queue(fmt::format("{} Chapter {} Complete", bookName, bookChapter));
}

void FacebookAnalyticsManager::IAP_Products(float val, const std::string& iapName) {
    // The product is both key and value of the parameter, with dots made underscores: "gems.small"
    // gives "FB_Purchase_gems_small".
    const std::string parameter = "FB_Purchase_" + ReplaceAll(iapName, ".", "_");
    FacebookService::Current().LogPurchase(val, "USD", {{parameter, parameter}});
}

}  // namespace Tandrel::Analytics
