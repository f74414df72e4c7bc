/*
 * Asks for advertising consent on a local sheet and keeps the answer in the preferences, where
 * CanRequestAds reads it back. Update checks that the service can be reached, and
 * ShowFormIfRequired does the same until an answer is stored. Both fail with a runtime_error
 * during an outage or without a network.
 */
#include <stdexcept>

#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/RunLocal.h"
#include "platform/AdConsent.h"
#include "platform/Outages.h"
#include "platform/Sheet.h"

namespace Tandrel::Platform {
namespace {

/// 1 when the player has accepted, and 0 when they have declined.
constexpr std::string_view kAnswerKey = "StandIn_AdConsent";

class LocalAdConsent : public AdConsent {
public:
    Task<> Update() override { return Reach(); }

    Task<> ShowFormIfRequired() override {
        if (Preferences::HasKey(kAnswerKey)) co_return;
        // This throws before the sheet opens, so a failed attempt stores no answer and the next
        // call tries again.
        co_await Reach();
        const Ref<Sheet> form = Sheet::Open("ConsentForm");
        Preferences::SetInt(kAnswerKey, co_await form->Answered());
    }

    bool CanRequestAds() const override { return Preferences::GetInt(kAnswerKey) == 1; }
    std::string PrivacyOptionsRequirementStatus() const override { return "NotRequired"; }

private:
    static Task<> Reach() {
        co_await NextFrame();
        if (Outages::IsFailing(Outages::Service::Consent) || !Application::IsNetworkReachable()) {
            throw std::runtime_error("The consent service cannot be reached");
        }
    }
};

}  // namespace

AdConsent& AdConsent::Current() {
    static RunLocal<LocalAdConsent> service;
    return *service;
}

}  // namespace Tandrel::Platform
