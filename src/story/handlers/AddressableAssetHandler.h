#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/files/FileSystem.h"
#include "engine/io/AssetDelivery.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"
#include "story/player/StoryHandler.h"

namespace Tandrel::Story {

/// One asset that a script names.
template <class TAssetType>
struct AddressableAsset : Files::AssetRecord {
    /// Null until a line needs it.
    std::shared_ptr<const TAssetType> asset;
};

/// Keeps the assets of one kind that a chapter needs: has them downloaded before its first line, and loads each when a
/// line asks for it. It lives, with all that it has loaded, as long as the chapter screen.
template <class TSingleton, class TAssetObj, class TAssetType>
class AddressableAssetHandler : public SceneSingleton<TSingleton> {
public:
    void OnCreate() override { StoryHandler::Subscribe(this, &AddressableAssetHandler::OnPlotExecute); }

    /// Registers one of a book's own assets. The last word of a fade-out line names none.
    virtual void Register(const std::string& bookId, const std::string& assetName) {
        if (Trim(assetName).empty() || assetName == "out") return;
        if (Add(assetName, bookId + "/" + assetName)) Log::Warning("Register Main : {} / {}", bookId, assetName);
    }

    /// Registers an asset that all books share.
    virtual void Register(const std::string& assetName) { Add(assetName, assetName); }

    Task<std::int64_t> GetDownloadSize() const { return AssetDelivery::GetDownloadSize(m_keys); }
    Task<> DownloadAssets() const { return Files::FileSystem::Instance()->DownloadAssets(m_loadedAssets, m_keys); }

    /// The record of that name with its asset loaded, or null when none is registered.
    Task<std::shared_ptr<TAssetObj>> Get(std::string name) {
        const auto found = m_recordsByName.find(name);
        if (found == m_recordsByName.end()) co_return nullptr;
        const std::shared_ptr<TAssetObj> record = found->second;
        if (!record->asset) CreateAsset(*record, co_await AssetDelivery::Load<TAssetType>(record->assetKey));
        co_return record;
    }

protected:
    /// The asset that a line names: a built-in book's from its packaged folder, any other's from its bundles. Null when
    /// there is none, or it cannot be loaded.
    Task<std::shared_ptr<const TAssetType>> FindAsset(std::string name, std::string packagedFolder) {
        try {
            if (!IsOnline()) co_return Resources::Load<TAssetType>(packagedFolder + name);
            if (const auto record = co_await Get(name)) co_return record->asset;
        } catch (const std::exception& error) {
            Log::Error("{} could not be loaded: {}", name, error.what());
        }
        co_return nullptr;
    }

    /// These two throw once the chapter is gone.
    bool IsOnline() const { return !StoryHandler::Of(*this)->IsBuiltIn(); }
    const std::string& BookId() const { return StoryHandler::Of(*this)->bookId; }

    /// Stores what was loaded, which is null after a failure.
    virtual void CreateAsset(TAssetObj& obj, std::shared_ptr<const TAssetType> asset) = 0;
    virtual void OnPlotExecute(const Plot& plot) = 0;

private:
    bool Add(const std::string& name, const std::string& key) {
        if (!m_knownKeys.insert(key).second) return false;
        const auto record = std::make_shared<TAssetObj>();
        record->name = name;
        record->assetKey = key;
        m_loadedAssets.push_back(record);
        m_keys.push_back(key);
        m_recordsByName.try_emplace(name, record);
        return true;
    }

    std::vector<std::shared_ptr<TAssetObj>> m_loadedAssets;
    std::vector<std::string> m_keys;
    /// These two keep the time that a script takes to register in proportion to its length.
    std::unordered_set<std::string> m_knownKeys;
    std::unordered_map<std::string, std::shared_ptr<TAssetObj>> m_recordsByName;
};

}  // namespace Tandrel::Story
