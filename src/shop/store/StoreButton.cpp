/*
 * Sells one product through the phone's store: binding looks the product up by its id, creation
 * shows its price and hooks up the button, and a tap runs Purchase. A paid purchase goes to the
 * subscribers of onPurchaseComplete or, when there are none, straight to Fulfilment.
 */
#include "shop/store/StoreButton.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "library/Notice.h"
#include "shop/store/Fulfilment.h"

namespace Tandrel::Store {

using Platform::PurchaseStore;

void StoreButton::BindFields(Binder& binder) {
    std::string productId;
    binder.Field("product", productId);
    const auto product = PurchaseStore::Current().Find(productId);
    if (!product) binder.FailField("product", "the store has no product \"" + productId + "\"");
    m_product = *product;
    m_button = GetComponent<Button>();
    binder.Field("priceText", m_priceText);
}

void StoreButton::OnCreate() {
    m_priceText->SetText(m_product.priceText);
    m_button->onClick.Add(this, &StoreButton::Purchase);
}

Fire StoreButton::Purchase() {
    // Sets the flag and reads its old value in one step, so taps during a running purchase end
    // here.
    if (std::exchange(m_isPurchasing, true)) co_return;
    bool isPaid = false;
    try {
        isPaid = co_await PurchaseStore::Current().Purchase(m_product);
    } catch (const std::exception& error) {
        Log::Warning("The purchase of {} failed: {}", m_product.id, error.what());
        Library::ShowNotice("Shop_Notice_StoreDown");
    }
    m_isPurchasing = false;

    // An exception leaves isPaid false, so it raises this event as well as the notice above.
    if (!isPaid) co_return onPurchaseFailed(m_product);
    if (onPurchaseComplete.HasSubscribers()) co_return onPurchaseComplete(m_product);
    // The store's sheet outlasts a screen change, which takes the handlers with it.
    co_await Fulfilment::Fulfil(m_product.id);
}

}  // namespace Tandrel::Store
