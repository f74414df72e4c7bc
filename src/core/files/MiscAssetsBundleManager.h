#pragma once

#include <memory>

#include "core/files/MiscData.h"
#include "core/utility/PlacedService.h"
#include "engine/runtime/Task.h"

namespace Tandrel::Files {

/// Downloads the data bundle at launch, and keeps its tables for the rest of the run.
class MiscAssetsBundleManager : public PlacedService<MiscAssetsBundleManager> {
public:
    void OnCreate() override;

    void StartDownload();

    bool GetMiscDataLoadStatus() const { return isDataReady; }
    float GetDownloadProgress() const { return downloadProgress; }

    /// Its tables are empty until `isDataReady`.
    std::shared_ptr<const MiscData> miscData = std::make_shared<MiscData>();
    float downloadProgress = 0;
    bool isDataReady = false;

private:
    Task<bool> LoadMiscData();
};

}  // namespace Tandrel::Files
