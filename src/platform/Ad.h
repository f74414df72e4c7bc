#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Event.h"

namespace Tandrel::Platform {

/// A loaded full-screen advertisement, which can be shown once. Letting go of it destroys it.
class Ad {
public:
    enum class Format { Rewarded, Interstitial, AppOpen };

    struct Revenue {
        /// In millionths of the currency's unit.
        std::int64_t value = 0;
        std::string currencyCode;
        std::string precision;
    };

    struct Reward {
        std::string type;
        int amount = 0;
    };

    virtual ~Ad() = default;

    virtual bool CanShow() const = 0;
    virtual void Show() = 0;
    virtual std::string ResponseInfo() const = 0;

    Event<Revenue> onPaid;
    Event<> onImpressionRecorded;
    Event<> onClicked;
    Event<> onOpened;
    /// Only for a rewarded advertisement that was watched to its end, and before it has closed.
    Event<Reward> onRewarded;
    Event<> onClosed;
    /// With the error's text, in place of opening.
    Event<std::string> onFailedToOpen;
};

}  // namespace Tandrel::Platform
