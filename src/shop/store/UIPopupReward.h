#pragma once

#include <string_view>

#include "core/utility/PlacedService.h"
#include "shop/store/Rewards.h"

namespace Tandrel {
class Button;
}

namespace Tandrel::Store {

/// The daily reward: gems and tickets once for each calendar day. It comes with the home screen, above its pop-up, and
/// lives from then on.
class UIPopupReward : public PlacedService<UIPopupReward> {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override { ClaimInstance(); }
    void OnFirstFrame() override;

    /// False too while a claim is on its way.
    bool IsDailyRewardAvailable() const;
    void ButtonGetRewardGem();
    /// Closes the pop-up at once. The reward stays due.
    void Withdraw() const {
        if (dailyLoginRewardPopup) dailyLoginRewardPopup->SetActive(false);
    }

    Ref<Object> dailyLoginRewardPopup;

private:
    static Task<bool> CreditOnce(std::string_view key, Item item, int day);

    Fire OnClick_GetRewardGem();

    Ref<Button> m_claimBtn;
    bool m_isClaiming = false;
};

}  // namespace Tandrel::Store
