#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"

namespace Tandrel::Library {

/// Shows its own object for a moment. The object starts hidden, and lives with its screen or pop-up.
class Toast : public Component {
public:
    void BindFields(Binder& binder) override;

    /// Does nothing while the toast is showing.
    Fire Show();
    bool IsRunning() const { return m_isRunning; }

private:
    float m_seconds = 1;
    bool m_isRunning = false;
};

}  // namespace Tandrel::Library
