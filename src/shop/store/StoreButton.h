#pragma once

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "platform/PurchaseStore.h"

namespace Tandrel {
class Button;
class Text;
}  // namespace Tandrel

namespace Tandrel::Store {

using Product = Platform::PurchaseStore::Product;

/// Makes the button of its object sell one product of the phone's store, and shows that product's price.
class StoreButton : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    const std::string& ProductId() const { return m_product.id; }

    Event<Product> onPurchaseComplete;
    /// Also when the player cancels.
    Event<Product> onPurchaseFailed;

private:
    Fire Purchase();

    Product m_product;
    Ref<Button> m_button;
    Ref<Text> m_priceText;
    bool m_isPurchasing = false;
};

}  // namespace Tandrel::Store
