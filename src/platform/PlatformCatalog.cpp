/*
 * Adds the Sheet type to the catalogue it is given.
 */
#include "platform/PlatformCatalog.h"

#include "platform/Sheet.h"

namespace Tandrel {

void AddPlatformTypes(Catalog& catalog) {
    catalog.Add<Platform::Sheet>();
}

}  // namespace Tandrel
