#pragma once

#include "shop/store/PurchaseHandler.h"

namespace Tandrel::Debug {

/// Credits a product's payout quantity as gems, without telling the analytics services or the counters.
class TestIAP : public Store::PurchaseHandler {
private:
    Task<> OnPurchasedAsync(Store::Product product) override;
};

}  // namespace Tandrel::Debug
