#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utility/Singleton.h"
#include "engine/io/AssetDelivery.h"
#include "engine/runtime/Task.h"

namespace Tandrel {
class Sprite;
}

namespace Tandrel::Files {

/// What a download needs to know of a story asset; the story player's records derive from it.
struct AssetRecord {
    /// As the script writes it.
    std::string name;
    std::string assetKey;
};

/// The file service of the whole run: chapter scripts through a cache in the data folder, covers from their bundle, and
/// the download of a chapter's assets behind the loading screen.
class FileSystem : public Singleton<FileSystem> {
public:
    /// The file's text, downloaded and stored first when it is not there. Empty after a failure, which is logged.
    Task<std::optional<std::string>> LoadText(std::string url, std::string relativeFilePath);
    /// The cover bundle's picture for the path, or null. The link is not used.
    Task<std::shared_ptr<const Sprite>> LoadSprite(std::string url, std::string relativeFilePath);
    /// Deletes a cached file, so that the next load downloads it again.
    static void Forget(std::string_view relativeFilePath);

    /// Downloads the keys' bundles, each under a loading job, up to a key "out". A book's key that no bundle holds
    /// falls back to the bare name, in its record too. Fails, with every job closed, when a download has failed.
    template <class TAssetObj>
    Task<> DownloadAssets(const std::vector<std::shared_ptr<TAssetObj>>& loadedAssets, std::vector<std::string> keys) {
        return DownloadRecords({loadedAssets.begin(), loadedAssets.end()}, std::move(keys));
    }

    /// The names of the downloads that have had a loading job in this run.
    std::vector<std::string> handlesName;

private:
    using Records = std::vector<std::shared_ptr<AssetRecord>>;

    struct Handle {
        int jobId;
        AssetDelivery::DownloadPtr download;
    };

    static Task<std::string> Load(std::string url, std::string relativeFilePath);

    Task<> DownloadRecords(Records records, std::vector<std::string> keys);
    std::optional<Handle> StartDownload(const Records& records, const std::string& key);
    Task<> Follow(std::vector<Handle> handles);

    int m_totalJobCount = 0;
};

}  // namespace Tandrel::Files
