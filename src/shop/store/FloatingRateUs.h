#pragma once

#include "engine/runtime/Task.h"
#include "shop/store/FloatingWidget.h"

namespace Tandrel::Store {

/// The home screen's request for a rating, which is rewarded once on a device.
class FloatingRateUs : public FloatingWidget {
public:
    static inline Ref<FloatingRateUs> instance;

    static bool ReadRateUsCompleted();
    static void SetRateUsCompleted();

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;

    void EnablePopup(bool stat) const;
    void ButtonClosePopup() const { EnablePopup(false); }
    void ButtonRateUs() const;

private:
    static Fire GiveReward();

    void OnTap() override;

    Ref<Object> m_popup;
};

}  // namespace Tandrel::Store
