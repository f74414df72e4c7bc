#pragma once

#include "engine/runtime/Template.h"

namespace Tandrel::Store {

/// The pop-up that offers a pack to a player who has run out of something.
class IAPPackPopup {
public:
    /// Offers the combo pack or the welcome pack, making the pop-up from the template when there is none.
    static void Offer(const Template&, bool /*comboPack*/) {}
};

}  // namespace Tandrel::Store
