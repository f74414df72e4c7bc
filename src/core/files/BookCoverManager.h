#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/files/BookCoverData.h"
#include "core/utility/PlacedService.h"
#include "engine/runtime/Task.h"

namespace Tandrel::Files {

/// Downloads the cover bundle at launch, and hands out its pictures by path for the rest of the run.
class BookCoverManager : public PlacedService<BookCoverManager> {
public:
    void OnCreate() override;

    void StartDownload();
    /// Null, with a warning, for a path that the bundle does not list.
    std::shared_ptr<const Sprite> GetCoverSprite(const std::string& spriteUrl) const;

    bool GetCoverSpriteLoadStatus() const { return isLoadDone; }
    float GetDownloadProgress() const { return downloadProgress; }

    bool isLoadDone = false;
    float downloadProgress = 0;

private:
    Task<bool> LoadBookCoverData();
    void ImportToDictionary(const BookCoverData& bookCoverData);

    std::map<std::string, std::shared_ptr<const Sprite>> m_bookCoverDict;
};

}  // namespace Tandrel::Files
