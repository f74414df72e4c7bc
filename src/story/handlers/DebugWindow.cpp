/*
 * Keeps each message it is given and raises onFaultConfirmed at once, just as the confirm
 * operation does.
 */
#include "story/handlers/DebugWindow.h"

#include "engine/runtime/Operations.h"

namespace Tandrel::Story {

void DebugWindow::ListOperations(Operations& operations) {
    operations.Add("OnConfirmClicked", this, &DebugWindow::OnConfirmClicked);
}

void DebugWindow::Show(std::string message) {
    Add(std::move(message));
    Show();
}

}  // namespace Tandrel::Story
