/*
 * Records the bought gems as owed before sending them, so a send that fails leaves the credit on
 * record.
 */
#include "shop/debug/TestIAP.h"

#include "shop/store/Fulfilment.h"

namespace Tandrel::Debug {

Task<> TestIAP::OnPurchasedAsync(Store::Product product) {
    const Store::Item gems{Store::ItemType::gem, static_cast<int>(product.payoutQuantity)};
    co_await Store::OwedCredits::instance->Send(Store::Fulfilment::Owe({gems}).front());
}

}  // namespace Tandrel::Debug
