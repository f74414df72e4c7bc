/*
 * Has the configuration's cache clear what has expired, once, on creation.
 */
#include "core/files/CacheSystem.h"

#include "core/app/Config.h"

namespace Tandrel::Files {

void CacheSystem::OnCreate() {
    if (const App::Config* config = App::Config::Instance()) config->cache.ClearCahceIfExpired();
}

}  // namespace Tandrel::Files
