/*
 * Ties the kept shelves and the home music to the visibility of its own object.
 */
#include "library/CacheBookshelfController.h"

#include "core/app/AudioManager.h"
#include "library/CacheBookShelf.h"

namespace Tandrel::Library {

void CacheBookshelfController::OnShow() {
    CacheBookShelf::instance->StartupBookshelf(true);
    App::AudioManager::instance->PlayHomePageBGM();
}

void CacheBookshelfController::OnHide() {
    // Hiding tolerates a service that is already gone, whereas showing needs both to exist.
    if (CacheBookShelf::instance) CacheBookShelf::instance->StartupBookshelf(false);
    if (App::AudioManager::instance) App::AudioManager::instance->StopHomePageBGM();
}

}  // namespace Tandrel::Library
