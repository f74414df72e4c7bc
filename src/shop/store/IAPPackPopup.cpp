/*
 * Decides whether the pop-up presents its welcome group or its combo group. Offer must store the
 * choice in isComboPack first, because EnablePopup reads it both for a pop-up that exists and,
 * through OnCreate, for a new one.
 */
#include "shop/store/IAPPackPopup.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/View.h"

namespace Tandrel::Store {

void IAPPackPopup::Offer(const Template& popup, bool offersComboPack) {
    *isComboPack = offersComboPack;
    if (instance) return instance->EnablePopup(true);
    popup.Instantiate();
}

void IAPPackPopup::BindFields(Binder& binder) {
    PurchaseHandler::BindFields(binder);
    binder.Field("popupPanel", m_popupPanel);
    binder.Field("welcomePackGrp", m_welcomePackGrp);
    binder.Field("ComboPackGrp", m_comboPackGrp);
}

void IAPPackPopup::ListOperations(Operations& operations) {
    operations.Add("ButtonClosePopup", this, &IAPPackPopup::ButtonClosePopup);
}

void IAPPackPopup::OnCreate() {
    PurchaseHandler::OnCreate();
    instance = this;
    EnablePopup(true);
}

void IAPPackPopup::EnablePopup(bool stat) const {
    View::SetShown(*m_popupPanel, stat);
    // The two groups get opposite states, on closing as well, so they are not active together.
    m_welcomePackGrp->SetActive(!*isComboPack);
    m_comboPackGrp->SetActive(*isComboPack);
}

}  // namespace Tandrel::Store
