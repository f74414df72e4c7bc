/*
 * Brings a launch bundle onto the device and loads it, repeating the whole attempt until it
 * succeeds. An attempt asks for the size, downloads if needed, and then calls the bundle's own
 * loader.
 */
#include "core/files/LaunchBundle.h"

#include "core/app/InternetManager.h"
#include "engine/io/AssetDelivery.h"

namespace Tandrel::Files {
namespace {

Task<bool> TryDownload(LaunchBundle bundle) {
    Log::Info("Start download {} assets", bundle.subject);
    std::int64_t size = 0;
    try {
        size = co_await AssetDelivery::GetDownloadSize({bundle.key});
    } catch (const std::exception& error) {
        Log::Warning(bundle.sizeError + error.what());
        co_return false;
    }
    if (!bundle.sizeLabel.empty()) Log::Warning("{}{}", bundle.sizeLabel, size);
    // No bytes left to fetch means that the download is skipped and its progress is never
    // reported.
    if (size <= 0) co_return co_await bundle.load();

    const auto download = AssetDelivery::DownloadDependencies(bundle.key);
    while (!download->IsDone()) {
        bundle.reportProgress(download->progress);
        co_await NextFrame();
    }
    if (!download->error.empty()) Log::Error(download->error);
    // The loader runs only after a download without error; either failure leads to another
    // attempt.
    const bool isLoaded = download->error.empty() && co_await bundle.load();
    Log::Info("finish download {} assets", bundle.subject);
    co_return isLoaded;
}

}  // namespace

// The bundle is taken by value, because the coroutine still needs it after its caller has
// returned.
Routine DownloadLaunchBundle(LaunchBundle bundle) {
    co_await Until([] { return App::InternetManager::instance->internetConnected; });
    while (!co_await TryDownload(bundle)) co_await App::InternetManager::instance->OfferRetry();
}

}  // namespace Tandrel::Files
