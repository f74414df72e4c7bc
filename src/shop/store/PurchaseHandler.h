#pragma once

#include <vector>

#include "shop/store/StoreButton.h"

namespace Tandrel::Store {

/// Credits what its store buttons have sold, and keeps them from selling again meanwhile. They are the objects named by
/// `purchaseButton`, or else its own object.
class PurchaseHandler : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    Fire OnPurchased(Product product);

protected:
    /// The usual fulfilment, unless it is overridden.
    virtual Task<> OnPurchasedAsync(Product product);

private:
    void SetButtonsUsable(bool isUsable) const;

    std::vector<Ref<Button>> m_purchaseButtons;
};

}  // namespace Tandrel::Store
