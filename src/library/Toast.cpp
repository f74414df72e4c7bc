/*
 * Shows its object for a set time, one showing at a time.
 */
#include "library/Toast.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/View.h"

namespace Tandrel::Library {

void Toast::BindFields(Binder& binder) {
    binder.Field("seconds", m_seconds);
}

Fire Toast::Show() {
    // Tests and sets the flag in one step, so a second call ends here.
    if (std::exchange(m_isRunning, true)) co_return;
    View::SetShown(Owner(), true);
    co_await Seconds(m_seconds);
    m_isRunning = false;
    if (IsAlive()) View::SetShown(Owner(), false);
}

}  // namespace Tandrel::Library
