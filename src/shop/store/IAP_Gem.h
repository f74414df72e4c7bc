#pragma once

#include "shop/store/PurchaseHandler.h"

namespace Tandrel::Store {

/// The handler on a gem pack's button, which fulfils its purchases the usual way.
class IAP_Gem : public PurchaseHandler {};

}  // namespace Tandrel::Store
