#include "library/LibraryCatalog.h"

namespace Tandrel {

void AddLibraryTypes(Catalog& catalog) {
    catalog.Add<>();
}

}  // namespace Tandrel
