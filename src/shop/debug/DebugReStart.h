#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel::Debug {

/// The debug menu's ways of making the device new again, and its test sound.
class DebugReStart : public Component {
public:
    void ListOperations(Operations& operations) override;

    /// Makes the next launch a first run.
    void OnClickDebugRestart() const;
    /// Forgets everything, the stored identity included.
    void ClearPref() const;
    void ButtonPlayAudio() const;
};

}  // namespace Tandrel::Debug
