/*
 * Subscribes to the store buttons' completed purchases and disables all of this handler's buttons
 * while one is being fulfilled. Subclasses change the fulfilment through OnPurchasedAsync and keep
 * the locking.
 */
#include "shop/store/PurchaseHandler.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "shop/store/Fulfilment.h"

namespace Tandrel::Store {

void PurchaseHandler::BindFields(Binder& binder) {
    if (binder.Has("purchaseButton")) return binder.Field("purchaseButton", m_purchaseButtons);
    m_purchaseButtons = {GetComponent<Button>()};
}

void PurchaseHandler::OnCreate() {
    for (const Ref<Button>& button : m_purchaseButtons) {
        // Each bound button needs a StoreButton on the same object.
        button->GetComponent<StoreButton>()->onPurchaseComplete.Add(this, &PurchaseHandler::OnPurchased);
    }
}

Fire PurchaseHandler::OnPurchased(Product product) {
    SetButtonsUsable(false);
    // Runs when the coroutine ends, also by an exception, so a failed credit does not leave the
    // buttons disabled.
    const Finally release([this] { SetButtonsUsable(true); });
    co_await OnPurchasedAsync(product);
}

Task<> PurchaseHandler::OnPurchasedAsync(Product product) {
    return Fulfilment::Fulfil(product.id);
}

void PurchaseHandler::SetButtonsUsable(bool isUsable) const {
    for (const Ref<Button>& button : m_purchaseButtons) {
        if (button) button->interactable = isUsable;
    }
}

}  // namespace Tandrel::Store
