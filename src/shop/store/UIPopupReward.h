#pragma once

#include "core/utility/PlacedService.h"

namespace Tandrel::Store {

/// The daily reward's pop-up.
class UIPopupReward : public PlacedService<UIPopupReward> {
public:
    bool IsDailyRewardAvailable() const { return false; }

    Ref<Object> dailyLoginRewardPopup;
};

}  // namespace Tandrel::Store
