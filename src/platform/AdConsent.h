#pragma once

#include <string>

#include "engine/runtime/Task.h"

namespace Tandrel::Platform {

/// The player's consent to advertising, which the service remembers from run to run.
class AdConsent {
public:
    static AdConsent& Current();

    virtual ~AdConsent() = default;

    /// Finds out whether the form is required. Each of the two fails with the service's error.
    virtual Task<> Update() = 0;
    virtual Task<> ShowFormIfRequired() = 0;
    virtual bool CanRequestAds() const = 0;
    virtual std::string PrivacyOptionsRequirementStatus() const = 0;
};

}  // namespace Tandrel::Platform
