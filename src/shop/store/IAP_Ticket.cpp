/*
 * Reports the sale first, then returns the credit's task for PurchaseHandler to await.
 */
#include "shop/store/IAP_Ticket.h"

#include "shop/store/Fulfilment.h"

namespace Tandrel::Store {

Task<> IAP_Ticket::OnPurchasedAsync(Product product) {
    Fulfilment::Report(product.id);
    return Fulfilment::CreditPack(product.id);
}

}  // namespace Tandrel::Store
