/*
 * Shows a tip with its icon and text, and waits for a tap. ShowTip fills the widgets and starts
 * the fade, the end of the fade-in reveals the button, and ButtonNextPlot hides it, starts the
 * fade-out and advances without waiting for it.
 */
#include "story/handlers/TipsHandler.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "story/handlers/Fades.h"
#include "story/handlers/StageLine.h"

namespace Tandrel::Story {

void TipsHandler::BindFields(Binder& binder) {
    binder.Field("allTipIcons", allTipIcons);
    binder.Field("tipIcon", tipIcon);
    binder.Field("tipContent", tipContent);
    binder.Field("tipCG", tipCG);
    binder.Field("nextPlotButton", nextPlotButton);
}

void TipsHandler::ListOperations(Operations& operations) {
    operations.Add("ButtonNextPlot", this, &TipsHandler::ButtonNextPlot);
}

void TipsHandler::OnCreate() {
    StoryHandler::Subscribe(this, &TipsHandler::OnPlotExecute);
}

void TipsHandler::OnPlotExecute(const Plot& plot) {
    if (plot.IsCommand("@tips")) StageLine::SkipOnFailure(this, plot.id, ShowTip(plot));
}

Task<> TipsHandler::ShowTip(Plot plot) {
    const int index = ParseInt(plot.Words()[0]);
    // With four icons, "4 Rest well" is out of range: the icon keeps its earlier picture and the
    // text is still shown. std::ssize is signed, so negative numbers compare correctly.
    if (index >= 0 && index < std::ssize(allTipIcons)) tipIcon->SetSprite(allTipIcons[index]);
    // No player name is passed, so "@Player" stays as written.
    tipContent->SetText(StageLine::TextAfterFirstWord(plot));
    Start(IEFading(true));
    co_return;
}

Routine TipsHandler::IEFading(bool _isFadeIn) {
    co_await Fades::Evenly(*tipCG, _isFadeIn);
    // The same routine fades out, where the button must stay hidden.
    if (_isFadeIn) nextPlotButton->SetActive(true);
}

void TipsHandler::ButtonNextPlot() {
    nextPlotButton->SetActive(false);
    Start(IEFading(false));
    StoryHandler::Advance(*this);
}

}  // namespace Tandrel::Story
