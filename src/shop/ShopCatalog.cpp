#include "shop/ShopCatalog.h"

namespace Tandrel {

void AddShopTypes(Catalog& catalog) {
    catalog.Add<>();
}

}  // namespace Tandrel
