#pragma once

#include <string>

#include "core/utility/PlacedService.h"
#include "engine/graphics/Sprite.h"

namespace Tandrel {
class Image;
}

namespace Tandrel::Library {

/// The pop-up that shows the publisher's three other games. It lives for the whole run.
class UIPopupInHouseAd : public PlacedService<UIPopupInHouseAd> {
public:
    /// Opens the daily reward when one is due, as closing this pop-up does.
    static void OfferDailyReward();

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override { ClaimInstance(); }

    void EnableContainer(bool state);
    /// Closes the pop-up at once, without leading to the daily reward.
    void Withdraw() const {
        if (m_container) m_container->SetActive(false);
    }
    void OnClick_DuskmoorBanner() const;
    void OnClick_SaltreefBanner() const;
    void OnClick_IvorygateBanner() const;

private:
    Ref<Object> m_container;
    Ref<Image> m_saltreefImg;
    SpritePtr m_saltreefSprite;
};

}  // namespace Tandrel::Library
