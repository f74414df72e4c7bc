#include "platform/PlatformCatalog.h"

#include "platform/SignInSheet.h"

namespace Tandrel {

void AddPlatformTypes(Catalog& catalog) {
    catalog.Add<Platform::SignInSheet>();
}

}  // namespace Tandrel
