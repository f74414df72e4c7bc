/*
 * Writes the application's version on a label and compares it with the minimum in the remote
 * configuration. The label is written on the first frame and again at each ForceUpdateDisplay. The
 * comparison waits for the Firebase manager's activation event, so versionSupported stays false
 * until that has fired.
 */
#include "launch/VersionManager.h"

#include <stdexcept>

#include <fmt/format.h>

#include "core/app/MultiLanguageManager.h"
#include "core/app/Settings.h"
#include "engine/io/Application.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Text.h"
#include "platform/Links.h"
#include "shop/analytics/FirebaseManager.h"

namespace Tandrel::Launch {
namespace {

using Analytics::FirebaseManager;

constexpr std::size_t kComparedParts = 3;

/// Major, minor and patch. Throws for a text that does not have them.
std::vector<int> ParseVersion(const std::string& text) {
    std::vector<int> parts;
    for (const std::string& part : Split(text, '.')) parts.push_back(ParseInt(part));
    if (parts.size() < kComparedParts) throw std::invalid_argument(fmt::format("\"{}\" is not a version", text));
    parts.resize(kComparedParts);
    return parts;
}

}  // namespace

void VersionManager::BindFields(Binder& binder) {
    binder.Field("forceUpdatePopup", forceUpdatePopup);
    binder.Optional("versionDebugText", versionDebugText);
    binder.Field("versionText", versionText);
}

void VersionManager::ListOperations(Operations& operations) {
    operations.Add("ButtonUpdateNow", this, &VersionManager::ButtonUpdateNow);
}

void VersionManager::OnFirstFrame() {
    if (const auto manager = FirebaseManager::instance) {
        manager->onRemoteConfigFirstActivateFinish.Add(this, &VersionManager::CheckVersion);
    }
    ForceUpdateDisplay();
    if (App::MultiLanguageManager::instance) App::MultiLanguageManager::instance->RegisterDisplayObject(this);
}

void VersionManager::ForceUpdateDisplay() {
    // The label belongs to the start screen, and goes with it.
    if (!versionText) return;
    // The pattern comes from the translations and is known only at run time, hence fmt::runtime.
    // With "Version {0}" and 1.4.2 the label reads "Version 1.4.2"; a malformed pattern makes fmt
    // throw.
    const std::string format = App::MultiLanguageManager::Translate("Start_Version", "Version {0}");
    versionText->SetText(fmt::format(fmt::runtime(format), Application::Version()));
}

void VersionManager::CheckVersion() {
    Log::Info("check build version");
    const auto target = ParseVersion(Platform::RemoteConfig::Current().GetString(FirebaseManager::kMinVersionAndroid));
    const auto current = ParseVersion(Application::Version());
    // Vectors compare part by part from the major number, so 1.10.0 passes a minimum of 1.9.5,
    // which a comparison of the texts would refuse. An equal version is supported too.
    versionSupported = current >= target;
    forceUpdatePopup->SetActive(!versionSupported);
    if (!versionSupported) Log::Warning("please update");
    if (!versionDebugText) return;
    versionDebugText->SetText(
        fmt::format("Target version: {}\nCurrent version: {}\n", fmt::join(target, " . "), fmt::join(current, " . ")));
}

void VersionManager::ButtonUpdateNow() {
    Platform::Links::Current().Open(App::Settings::Current().storePage);
}

}  // namespace Tandrel::Launch
