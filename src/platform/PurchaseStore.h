#pragma once

#include <optional>
#include <string>

#include "engine/runtime/Task.h"

namespace Tandrel::Platform {

/// The phone's store of in-app products, all of them consumable. One lives for the whole run.
class PurchaseStore {
public:
    struct Product {
        /// The product's text form.
        const std::string& ToString() const { return id; }

        std::string id;
        std::string title;
        /// With its currency, ready to be shown.
        std::string priceText;
        double payoutQuantity = 0;
    };

    static PurchaseStore& Current();

    virtual ~PurchaseStore() = default;

    virtual std::optional<Product> Find(const std::string& productId) const = 0;
    /// True once the player has paid, and false when the player cancels. Fails when the store cannot be reached.
    virtual Task<bool> Purchase(Product product) = 0;
};

}  // namespace Tandrel::Platform
