#pragma once

#include "engine/runtime/Catalog.h"

namespace Tandrel {

/// Lets screen files name the components of this floor.
void AddShopTypes(Catalog& catalog);

}  // namespace Tandrel
