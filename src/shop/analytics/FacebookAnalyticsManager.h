#pragma once

#include <string>

#include "core/utility/PlacedService.h"
#include "engine/runtime/Task.h"

namespace Tandrel::Analytics {

/// Reports app events and purchases to the social network, holding each event until its service is initialised. It
/// lives for the whole run.
class FacebookAnalyticsManager : public PlacedService<FacebookAnalyticsManager> {
public:
    void OnCreate() override;
    void OnResume() override { Activate(); }

    void GameLogoLogin() { Queue("GameLogo_Page"); }
    void GameStartClick() { Queue("GameStart_Click"); }
    /// This channel has no such event.
    void AD_FinishBook() {}
    void AD_PerHour() { Queue("AD_PerHour"); }
    void AD_FloatingButton() { Queue("AD_FloatingButton"); }
    void RateUs() { Queue("RateUs"); }
    /// Once for each install.
    void EngagedUser();
    void StartBookChapter(const std::string& bookName, int bookChapter);
    void CompleteBookChapter(const std::string& bookName, int bookChapter);
    /// `val` is the price in US dollars. A purchase is not held.
    void IAP_Products(float val, const std::string& iapName);

private:
    static Fire Activate();
    static Routine IEQueueAppEvent(std::string eventName, int eventCount);

    void Queue(std::string eventName) { Start(IEQueueAppEvent(std::move(eventName), 1)); }
};

}  // namespace Tandrel::Analytics
