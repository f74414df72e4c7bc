#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"

namespace Tandrel {
class Button;
class ParticleSystem;
}  // namespace Tandrel

namespace Tandrel::Ads {

/// Offers gems for an advertisement at the end of a chapter. Taken or declined, it leads home. It lives with the
/// chapter screen.
class UIPopupRewardBonus : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnFirstFrame() override;

    void OnClick_NoThanks() const;
    void OnClick_RewardAdsGem() const { PlayAD(); }
    void PlayAD() const;
    /// The advertisement has been watched.
    Fire AdCallBack();
    Fire RunGemEffect();

private:
    Ref<Button> m_claimBtn;
    Ref<Button> m_adsClaimBtn;
    /// Outside this object, since it plays on after that is hidden.
    Ref<ParticleSystem> m_gemEffect;
};

}  // namespace Tandrel::Ads
