#include "core/CoreCatalog.h"

#include "core/app/SceneController.h"

namespace Tandrel {

void AddCoreTypes(Catalog& catalog) {
    catalog.Add<App::SceneController>();
}

}  // namespace Tandrel
