#include "story/StoryCatalog.h"

namespace Tandrel {

void AddStoryTypes(Catalog& catalog) {
    catalog.Add<>();
}

}  // namespace Tandrel
