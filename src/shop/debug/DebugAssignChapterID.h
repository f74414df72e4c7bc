#pragma once

#include <string>

#include "engine/runtime/Component.h"

namespace Tandrel::Debug {

/// On an input field: moves the current book to the chapter whose number is submitted there.
class DebugAssignChapterID : public Component {
public:
    void OnCreate() override;

    /// A text that is not a whole number changes nothing.
    void InputAssignChpaterID(const std::string& num) const;
};

}  // namespace Tandrel::Debug
