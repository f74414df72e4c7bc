#pragma once

#include <string_view>

#include "engine/runtime/Component.h"
#include "engine/runtime/Log.h"

namespace Tandrel {

/// What a second copy of a placed service destroys.
enum class SecondCopy { DestroysObject, DestroysComponent };

/// An application-wide service that comes with a screen. The first copy stays for the rest of the run; a later one
/// destroys itself.
template <class T>
class PlacedService : public Component {
public:
    static inline Ref<T> instance;

protected:
    /// The first step of `OnCreate`. False for a second copy, which then takes no further part.
    bool ClaimInstance(std::string_view secondCopyLogLine = {}, SecondCopy secondCopy = SecondCopy::DestroysObject) {
        if (!instance) {
            instance = static_cast<T*>(this);
            Owner().KeepAcrossScreens();
            return true;
        }
        secondCopy == SecondCopy::DestroysObject ? Owner().Destroy() : Destroy();
        if (!secondCopyLogLine.empty()) Log::Info(secondCopyLogLine);
        return false;
    }

    /// For `OnDestroy` and `OnShow`, which a second copy may get too.
    bool IsInstance() const { return instance.Get() == this; }
};

}  // namespace Tandrel
