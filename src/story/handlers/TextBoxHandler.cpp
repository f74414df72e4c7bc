/*
 * Shows a line in a box, brings its speaker on and advances at a tap. Derived classes supply the
 * box and its filling, while the order of steps is fixed in ShowLine. The button is enabled last,
 * and ButtonNextPlot disables it again before the story moves on.
 */
#include "story/handlers/TextBoxHandler.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "story/handlers/CharactersHandler.h"
#include "story/handlers/StageLine.h"

namespace Tandrel::Story {
namespace {

/// Keeps a reader who taps in a rhythm from losing the text unread.
constexpr double kSecondsBeforeTap = 0.5;

}  // namespace

void TextBoxHandler::BindFields(Binder& binder) {
    binder.Field("nextPlotButton", nextPlotButton);
}

void TextBoxHandler::ListOperations(Operations& operations) {
    operations.Add("ButtonNextPlot", this, &TextBoxHandler::ButtonNextPlot);
}

void TextBoxHandler::OnCreate() {
    StoryHandler::Subscribe(this, &TextBoxHandler::OnPlotExecute);
    // By now the object is fully built, so this virtual call reaches the derived class, which it
    // would not do from the constructor.
    SetBoxShown(false);
}

Task<> TextBoxHandler::SetStage(std::string speaker, std::string expression) const {
    return CharactersHandler::Instance()->ShowCharacter(speaker, expression, "enters");
}

void TextBoxHandler::OnPlotExecute(const Plot& plot) {
    if (plot.IsCommand(m_commandWord)) ShowLine(plot);
}

Fire TextBoxHandler::ShowLine(Plot plot) {
    if (!plot.Line) {
        Log::Error("{} error: Incorrect command format", m_boxName);
        co_return StageLine::Advance(this, plot.id);
    }
    const std::string speaker = plot.Words()[0];
    // "Ann Hello there" gives the speaker "Ann" and the text "Hello there ". The box is filled
    // before it is shown, so the previous text is not seen.
    Fill(speaker, StageLine::TextAfterFirstWord(plot, StoryHandler::Of(*this)->PlayerName()));
    SetBoxShown(true);
    // The text can be read and tapped away without its speaker.
    co_await StageLine::Succeeds(this, plot.id, SetStage(speaker, plot.Expression));
    // The wait begins after the speaker's entrance has ended or failed, so the two delays add up.
    co_await RealSeconds(kSecondsBeforeTap);
    // The chapter may have closed during the waits, and the button with it.
    if (IsAlive()) nextPlotButton->interactable = true;
}

void TextBoxHandler::ButtonNextPlot() const {
    nextPlotButton->interactable = false;
    SetBoxShown(false);
    StoryHandler::Advance(*this);
}

}  // namespace Tandrel::Story
