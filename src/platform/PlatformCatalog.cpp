#include "platform/PlatformCatalog.h"

namespace Tandrel {

void AddPlatformTypes(Catalog& catalog) {
    catalog.Add<>();
}

}  // namespace Tandrel
