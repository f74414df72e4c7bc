/*
 * Finds the bundle that holds a key, downloads it if the cache lacks it, and opens it as a source
 * of assets. `Open` runs the whole path: catalogue, cache, download, then the cache again, since a
 * download ends by storing its bundle there. The catalogue, the cache and the running downloads
 * are shared state, so overlapping requests for one bundle join the same transfer. The server's
 * address must be set before anything is requested.
 */
#include "engine/io/AssetDelivery.h"

#include <algorithm>
#include <set>

#include "engine/io/BundleCache.h"
#include "engine/io/BundleCatalogue.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Wait.h"

namespace Tandrel::AssetDelivery {
namespace {

constexpr auto kCatalogueFile = "catalogue.json";
/// A download is done only once its bundle is verified and stored.
constexpr float kProgressBeforeStoring = 0.99f;

struct State {
    std::string server;
    std::optional<BundleCatalogue> catalogue;
    /// False for a catalogue from an earlier run, and after a failed download, whose bundle may have been replaced.
    bool isCatalogueCurrent = false;
    std::optional<Task<>> refresh;
    BundleCache cache;
    std::map<std::string, DownloadPtr> running;
};

RunLocal<State> state;

std::filesystem::path KeptCatalogue() {
    return CacheFolder().replace_filename(kCatalogueFile);
}

const BundleEntry* Find(const std::string& key) {
    return state->catalogue ? state->catalogue->Find(key) : nullptr;
}

HttpTransferPtr Request(const std::string& file, std::size_t limit = HttpRequest::kDefaultReplyLimit) {
    return HttpClient::Current().Send({.url = state->server + "/bundles/" + file, .replyLimit = limit});
}

// A failed update is only logged as long as an older catalogue can serve: first the one in memory,
// then the one kept on disk. Neither is marked as current by this, so the next `GetDownloadSize`
// tries to update again.
Task<> FetchCatalogue() {
    try {
        const HttpTransferPtr transfer = Request(kCatalogueFile);
        co_await Until([transfer] { return transfer->IsDone(); });
        if (!transfer->error.empty()) throw std::runtime_error(transfer->error);
        state->catalogue = BundleCatalogue::Parse(transfer->body);
        state->isCatalogueCurrent = true;
        // Written last, so that a failure to write still leaves the new catalogue in use for this
        // run.
        Files::WriteWhole(KeptCatalogue(), transfer->body);
    } catch (const std::exception& error) {
        Log::Warning("Could not update the bundle catalogue: {}", error.what());
    }
    if (state->catalogue) co_return;
    const auto kept = Files::Read(KeptCatalogue());
    if (!kept) throw std::runtime_error("The bundle catalogue is not available");
    state->catalogue = BundleCatalogue::Parse(*kept);
}

/// Callers that overlap share one request.
Task<> RefreshCatalogue() {
    if (!state->refresh || state->refresh->IsDone()) state->refresh = FetchCatalogue();
    return *state->refresh;
}

// Both arguments are taken by value, because this runs on over many frames after the caller has
// returned, and a new catalogue may replace the original entry meanwhile.
Fire Fetch(BundleEntry bundle, std::shared_ptr<Download> download) {
    try {
        // The size in the catalogue is also the limit for the reply.
        const HttpTransferPtr transfer = Request(bundle.FileName(), bundle.size);
        while (!transfer->IsDone()) {
            download->progress = std::min(transfer->progress, kProgressBeforeStoring);
            co_await NextFrame();
        }
        if (!transfer->error.empty()) throw std::runtime_error(transfer->error);
        state->cache.Store(bundle, transfer->body);
    } catch (const std::exception& error) {
        download->error = fmt::format("Could not download the bundle {}: {}", bundle.name, error.what());
        state->isCatalogueCurrent = false;
    }
    // Success and failure both end here with full progress, so only `error` tells them apart.
    // Leaving `running` lets a later call try the bundle again.
    download->progress = 1;
    state->running.erase(download->name);
}

}  // namespace

void SetServer(std::string url) {
    state->server = std::move(url);
}

std::filesystem::path CacheFolder() {
    return BundleCache::Folder();
}

Task<> Initialize() {
    if (!state->catalogue) co_await RefreshCatalogue();
}

Task<std::int64_t> GetDownloadSize(std::vector<std::string> keys) {
    if (!state->isCatalogueCurrent) co_await RefreshCatalogue();
    std::set<std::string> counted;
    std::int64_t size = 0;
    for (const std::string& key : keys) {
        const BundleEntry* bundle = Find(key);
        // Unknown keys, cached bundles and repeats add nothing: two keys in one bundle of 500
        // bytes give 500, not 1000.
        if (bundle && !state->cache.Has(*bundle) && counted.insert(bundle->name).second) size += bundle->size;
    }
    co_return size;
}

// Without a catalogue every key counts as unknown, so `Initialize` has to finish first. An unknown
// key gives a finished download with an error instead of throwing.
DownloadPtr DownloadDependencies(const std::string& key) {
    const BundleEntry* bundle = Find(key);
    if (!bundle) return std::make_shared<Download>(Download{"Unknown key", "No bundle holds the key " + key, 1});

    const auto download = std::make_shared<Download>(Download{"Dependencies [" + bundle->FileName() + "]"});
    if (state->cache.Has(*bundle)) {
        download->progress = 1;
        return download;
    }
    // The name is made from the bundle's file and not from the key, so two keys in one bundle find
    // the same running download. The entry has to be in place before `Fetch` starts, because
    // `Fetch` removes it at its end.
    const auto [running, isNew] = state->running.try_emplace(download->name, download);
    if (!isNew) return running->second;
    Fetch(*bundle, download);
    return download;
}

// Failures are logged and end in null; an unknown key gives null without a log entry.
Task<AssetSourcePtr> Open(std::string key) {
    try {
        co_await Initialize();
        if (!Find(key)) co_return nullptr;
        // Copied, because the catalogue that holds the entry may be replaced during the wait
        // below.
        const BundleEntry bundle = *Find(key);
        if (AssetSourcePtr cached = state->cache.Open(bundle)) co_return cached;

        const DownloadPtr download = DownloadDependencies(key);
        co_await Until([download] { return download->IsDone(); });
        if (!download->error.empty()) throw std::runtime_error(download->error);
        co_return state->cache.Open(bundle);
    } catch (const std::exception& error) {
        Log::Error("Could not load {}: {}", key, error.what());
    }
    co_return nullptr;
}

}  // namespace Tandrel::AssetDelivery
