/*
 * Puts narration into the shared dialog window once the stage is clear, and unlocks the button for
 * the next plot before each line it shows.
 */
#include "story/ui/UINarratorDialogWindow.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"

namespace Tandrel::Story {

void UINarratorDialogWindow::BindFields(Binder& binder) {
    UIDialogWindowBase::BindFields(binder);
    binder.Field("nextPlotBtn", nextPlotBtn);
}

Fire UINarratorDialogWindow::OnDialogExecute(Plot plot) {
    // On false the plot is dropped and the button stays as it was.
    if (!co_await ClearStage(plot.id)) co_return;
    nextPlotBtn->interactable = true;
    ShowDialog(std::move(plot));
}

void UINarratorDialogWindow::OnPlotExecute(const Plot& plot) {
    if (!IsNarratorNext()) return;
    const auto& currentLine = StoryHandler::Of(*this)->currentPlot()->Line;
    // The word "ends", in any letter case, leaves window and button untouched.
    if (currentLine && EqualsIgnoreCase(*currentLine, "ends")) return;
    nextPlotBtn->interactable = true;
    UIDialogWindowBase::OnPlotExecute(plot);
}

}  // namespace Tandrel::Story
