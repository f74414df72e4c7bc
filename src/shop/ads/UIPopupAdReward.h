#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"

namespace Tandrel {
class Button;
}

namespace Tandrel::Ads {

/// Offers an advertisement for a ticket, and has a second panel on which a ticket is collected. It sits above the
/// pop-up that it shows and hides.
class UIPopupAdReward : public Component {
public:
    enum Panel { kNormalPanel = 0, kCollectPanel = 1 };

    static constexpr int adreward_max = 4;

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnFirstFrame() override;

    void EnableADPopup(bool isEnable) const;
    /// Notes the hour of the reward, and turns to the collect panel.
    void AdCallBack() const;
    Routine WaitAdLoading();

    /// Shows the offer, or else the cool-down.
    void ChangeAdStat(bool stat) const;
    void ChangeADPopupStat(int stat) const;

    void OnClick_CloseADPopup() const { EnableADPopup(false); }
    void OnClick_PlayRewardGem() const { PlayAd(); }
    Fire OnClick_GetRewardGem();

private:
    void PlayAd() const;

    Ref<Object> m_popupADReward;
    Ref<Object> m_normalPanel;
    Ref<Object> m_collectPanel;
    Ref<Object> m_normalAvaliable;
    Ref<Object> m_normalCoolDown;
    Ref<Object> m_rewardTimer;
    Ref<Button> m_closeBtn;
    Ref<Button> m_claimBtn;
    Ref<Button> m_collectBtn;
};

}  // namespace Tandrel::Ads
