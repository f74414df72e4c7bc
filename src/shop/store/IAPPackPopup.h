#pragma once

#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Template.h"
#include "shop/store/PurchaseHandler.h"

namespace Tandrel::Store {

/// Offers the combo pack to a player who is out of tickets, or the welcome pack to one who is short of gems. It is made
/// when first needed, and goes with its screen.
class IAPPackPopup : public PurchaseHandler {
public:
    /// Shows this screen's pop-up, making it from `popup` where there is none.
    static void Offer(const Template& popup, bool offersComboPack);

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;

    void EnablePopup(bool stat) const;
    void ButtonClosePopup() const { EnablePopup(false); }

    static inline Ref<IAPPackPopup> instance;
    /// Which offer the next showing presents.
    static inline RunLocal<bool> isComboPack{true};

private:
    Ref<Object> m_popupPanel;
    Ref<Object> m_welcomePackGrp;
    Ref<Object> m_comboPackGrp;
};

}  // namespace Tandrel::Store
