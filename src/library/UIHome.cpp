/*
 * Fetches the home page's shelves under a loading job and makes rows only for those that the data
 * bundle includes in the game.
 */
#include "library/UIHome.h"

#include "core/app/InternetManager.h"
#include "core/app/LoadingJob.h"
#include "core/files/MiscAssetsBundleManager.h"

namespace Tandrel::Library {

void UIHome::OnCreate() {
    Init({});
    FetchWithCategories();
}

void UIHome::OnShow() {
    App::InternetManager::instance->CheckInternetConnection(false);
}

Task<> UIHome::Fetch(Populates populates) {
    // Belongs to this coroutine, so it lasts until the base fetch has finished or thrown.
    const App::LoadingJob job;
    co_await UIHomeList::Fetch(std::move(populates));
}

bool UIHome::HasRow(const Content::Bookshelf& shelf) const {
    return Files::MiscAssetsBundleManager::instance->miscData->ReadBookshelfIncludeInGame(shelf._id);
}

}  // namespace Tandrel::Library
