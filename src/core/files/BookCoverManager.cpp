/*
 * Downloads the cover bundle and answers requests for pictures from a dictionary keyed by the path
 * they are asked for by. StartDownload starts the job and hands it two callbacks, one for progress
 * and one that loads the data once it is called. Until the import has run, GetCoverSprite finds
 * nothing and returns null.
 */
#include "core/files/BookCoverManager.h"

#include "core/files/LaunchBundle.h"
#include "engine/io/AssetDelivery.h"

namespace Tandrel::Files {
namespace {

constexpr auto kBookCoverDataAddressableKey = "BookCoverData";

}  // namespace

void BookCoverManager::OnCreate() {
    ClaimInstance("BookCoverManager already exists, destory object");
}

void BookCoverManager::StartDownload() {
    // Cleared first, so that a repeated download does not report the earlier one's success.
    isLoadDone = false;
    // The callbacks hold a plain pointer to this manager, so it must outlive the calls made to
    // them.
    Start(DownloadLaunchBundle({.key = kBookCoverDataAddressableKey,
                                .subject = "bookcover",
                                .sizeError = "BookCoverManager get download size error: ",
                                .reportProgress = [this](float progress) { downloadProgress = progress; },
                                .load = [this] { return LoadBookCoverData(); }}));
}

std::shared_ptr<const Sprite> BookCoverManager::GetCoverSprite(const std::string& spriteUrl) const {
    if (const auto cover = m_bookCoverDict.find(spriteUrl); cover != m_bookCoverDict.end()) return cover->second;
    Log::Warning("BookCoverManager does not have sprite: {}", spriteUrl);
    Log::Warning("Fix me: please read BookCoverManager");
    return nullptr;
}

Task<bool> BookCoverManager::LoadBookCoverData() {
    try {
        const auto bookCoverData = co_await AssetDelivery::Load<BookCoverData>(kBookCoverDataAddressableKey);
        if (!bookCoverData) throw std::runtime_error("the bundle is not available");
        ImportToDictionary(*bookCoverData);
    } catch (const std::exception& error) {
        Log::Warning("BookCoverManager load bookcoverdata error: {}", error.what());
    }
    // The flag is set only at the end of the import, so after an error this returns false.
    co_return isLoadDone;
}

void BookCoverManager::ImportToDictionary(const BookCoverData& bookCoverData) {
    for (const auto* covers :
         {&bookCoverData.bookBannerCovers, &bookCoverData.bookCovers, &bookCoverData.bookSmallCovers}) {
        // The first entry for a path wins: emplace leaves an existing one alone, both for a repeat
        // within the data and for a second import.
        for (const auto& cover : *covers) m_bookCoverDict.emplace(cover.imageUrl, cover.imageSprite);
    }
    Log::Info("All sprite done loading");
    isLoadDone = true;
}

}  // namespace Tandrel::Files
