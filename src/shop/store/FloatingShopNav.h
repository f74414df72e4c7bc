#pragma once

#include "shop/store/FloatingWidget.h"

namespace Tandrel {
class RectTransform;
}

namespace Tandrel::Store {

/// The shortcut to the shop: the hub's on the home screen, where it can be slid up and down, and the chapter screen's
/// own there.
class FloatingShopNav : public FloatingWidget {
public:
    static inline Ref<FloatingShopNav> instance;

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;
    void OnUpdate() final;
    bool ReportsChanges() const final { return true; }
    void OnHide() override { m_isDragging = false; }

    void EventTriggerDragStart() override;
    void EventTriggerDragEnd() override;

    void EnablePopup(bool stat) const;
    void ButtonClosePopup() const { EnablePopup(false); }
    /// Leads to the advertisement buttons at the foot of the hub's shop.
    void OnClick_WatchAd() const;

private:
    void OnTap() override;

    Ref<RectTransform> m_floatingObj;
    Ref<Object> m_popup;
    Ref<Object> m_gameplayShopPage;
    bool m_allowFloating = false;
    bool m_isGameplayScene = false;
    bool m_isDragging = false;
};

}  // namespace Tandrel::Store
