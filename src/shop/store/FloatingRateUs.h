#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel::Store {

/// The home screen's floating rate-us button.
class FloatingRateUs : public Component {
public:
    static inline Ref<FloatingRateUs> instance;

    void EnablePopup(bool) {}
};

}  // namespace Tandrel::Store
