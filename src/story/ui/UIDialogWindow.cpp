/*
 * Sends the character on stage off before a line is shown, and takes box commands only outside
 * NORMAL dialog with a narrator's line next.
 */
#include "story/ui/UIDialogWindow.h"

#include "story/handlers/DialogHandler.h"

namespace Tandrel::Story {

Fire UIDialogWindow::OnDialogExecute(Plot plot) {
    if (co_await ClearStage(plot.id)) ShowDialog(std::move(plot));
}

void UIDialogWindow::OnPlotExecute(const Plot& plot) {
    const bool isNormal = DialogHandler::Instance()->dialogType == DialogHandler::DialogType::NORMAL;
    if (!isNormal && IsNarratorNext()) UIDialogWindowBase::OnPlotExecute(plot);
}

}  // namespace Tandrel::Story
