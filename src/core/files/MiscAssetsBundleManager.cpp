/*
 * Hands the data bundle's key, log wording and callbacks to the shared launch download, which
 * calls back for progress and loading. The loaded tables and the ready flag stay on the kept
 * instance for others to read.
 */
#include "core/files/MiscAssetsBundleManager.h"

#include "core/files/LaunchBundle.h"
#include "engine/io/AssetDelivery.h"

namespace Tandrel::Files {
namespace {

constexpr auto kMiscDataAddressableKey = "MiscData";

}  // namespace

void MiscAssetsBundleManager::OnCreate() {
    ClaimInstance("MiscAssetsBundleManager already exists, destory object");
}

void MiscAssetsBundleManager::StartDownload() {
    // The callbacks hold a plain `this`, so the component must outlive the download.
    Start(DownloadLaunchBundle({.key = kMiscDataAddressableKey,
                                .subject = "misc",
                                .sizeError = "misc data manager get download size error: ",
                                .sizeLabel = "Misc Data Size: ",
                                .reportProgress = [this](float progress) { downloadProgress = progress; },
                                .load = [this] { return LoadMiscData(); }}));
}

Task<bool> MiscAssetsBundleManager::LoadMiscData() {
    try {
        const auto loaded = co_await AssetDelivery::Load<MiscData>(kMiscDataAddressableKey);
        if (!loaded) throw std::runtime_error("the bundle is not available");
        // The tables are replaced before the flag is set, so code that sees the flag also finds
        // them filled. A failed load leaves the former tables in place, and the pointer is never
        // null.
        miscData = loaded;
        Log::Info("misc data done loading");
        isDataReady = true;
    } catch (const std::exception& error) {
        Log::Warning("misc data load error: {}", error.what());
    }
    co_return isDataReady;
}

}  // namespace Tandrel::Files
