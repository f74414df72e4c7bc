#pragma once

#include <string>

#include "core/utility/PlacedService.h"

namespace Tandrel::Analytics {

/// Reports events to the install-attribution service, under the tokens of the settings. It lives for the whole run.
class Adjust_Manager : public PlacedService<Adjust_Manager> {
public:
    void OnCreate() override;

    void GameLogoLogin() { Track("GameLogoLogin"); }
    void GameStartClick() { Track("GameStartClick"); }
    void AD_FinishBook() { Track("AD_FinishBook"); }
    void AD_PerHour() { Track("AD_PerHour"); }
    void AD_FloatingButton() { Track("AD_FloatingButton"); }
    void RateUs() { Track("RateUs"); }
    /// Once for each install.
    void EngagedUser();
    /// `val` is the price in US dollars. A product without a token is not reported.
    void IAP_Products(float val, const std::string& iapName);

private:
    static void Track(const std::string& eventName);
};

}  // namespace Tandrel::Analytics
