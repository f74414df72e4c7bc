#include "library/BookShelfIAPBanner.h"

#include "core/app/MultiLanguageManager.h"
#include "library/UIBookshelf.h"

namespace Tandrel::Library {

void BookShelfIAPBanner::OnCreate() {
    instance = this;
    if (const auto languages = App::MultiLanguageManager::instance) {
        languages->onRowsRefreshed.Add(this, &BookShelfIAPBanner::ReorderIAPBannerPosition);
    }
}

void BookShelfIAPBanner::ReorderIAPBannerPosition() {
    std::vector<Ref<Object>> shelves = Owner().Parent()->Children();
    std::erase_if(shelves, [](const Ref<Object>& row) {
        return !row->IsActiveSelf() || row->IsBeingDestroyed() || !row->GetComponent<UIBookshelf>();
    });
    if (shelves.empty()) return Owner().SetSiblingIndex(0);

    const int shelfIndex = shelves[(std::ssize(shelves) - 2) / 2]->SiblingIndex();
    // A banner that comes from above frees a place, and would otherwise hop over the shelf at every other call.
    Owner().SetSiblingIndex(Owner().SiblingIndex() < shelfIndex ? shelfIndex - 1 : shelfIndex);
}

}  // namespace Tandrel::Library
