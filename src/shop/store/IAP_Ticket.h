#pragma once

#include "shop/store/PurchaseHandler.h"

namespace Tandrel::Store {

/// The handler on a ticket pack's button. It never marks a special pack as bought.
class IAP_Ticket : public PurchaseHandler {
private:
    Task<> OnPurchasedAsync(Product product) override;
};

}  // namespace Tandrel::Store
