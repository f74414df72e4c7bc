#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel::Store {

/// Marks the icon of a counter as where the reward particles of its currency fly while it is shown.
class RewardTarget : public Component {
public:
    enum class Currency { Gems, Tickets, Coins };

    /// The one that was shown last and still is, or none.
    static Ref<RewardTarget> Current(Currency currency);

    void BindFields(Binder& binder) override;
    void OnShow() override;

    Currency GetCurrency() const { return m_currency; }

private:
    Currency m_currency = Currency::Gems;
};

}  // namespace Tandrel::Store
