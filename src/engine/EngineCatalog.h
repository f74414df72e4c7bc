#pragma once

#include "engine/runtime/Catalog.h"

namespace Tandrel {

/// Adds the engine's own components, and the elements that screen files write them as.
void AddEngineTypes(Catalog& catalog);

}  // namespace Tandrel
