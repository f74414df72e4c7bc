#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/AssetSource.h"
#include "engine/runtime/Task.h"

/// Assets that are downloaded in bundles and asked for by key. See docs/content.md.
namespace Tandrel::AssetDelivery {

struct Download {
    bool IsDone() const { return progress >= 1; }

    /// "Dependencies [" + the bundle's file name + "]", the same for every key of one bundle.
    std::string name;
    /// Empty unless it has failed. One that cannot start has failed by the time that it is handed out.
    std::string error;
    /// Reaches 1 when the download has ended, well or not.
    float progress = 0;
};
using DownloadPtr = std::shared_ptr<const Download>;

/// The base address under which "bundles/" lies.
void SetServer(std::string url);
/// The folder that holds the bundle files, and nothing else.
std::filesystem::path CacheFolder();

/// Makes sure that there is a catalogue: the server's or, failing that, the one kept from an earlier run. Fails when
/// there is neither.
Task<> Initialize();

/// The bytes still to be downloaded for these keys; an unknown key needs none. Fails when there is no catalogue.
Task<std::int64_t> GetDownloadSize(std::vector<std::string> keys);

/// Brings the key's bundle into the cache, unless it is there. Until `Initialize` is done, no key is known.
DownloadPtr DownloadDependencies(const std::string& key);

/// The key's bundle, downloaded first when need be. Null for an unknown key, and after a failure, which is logged.
Task<AssetSourcePtr> Open(std::string key);

/// The asset under a key, or null when it cannot be had. Fails when its file is broken.
template <class T>
Task<std::shared_ptr<const T>> Load(std::string key) {
    const AssetSourcePtr bundle = co_await Open(key);
    co_return bundle ? T::Load(bundle, key) : nullptr;
}

}  // namespace Tandrel::AssetDelivery
