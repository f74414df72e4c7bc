/*
 * Holds the story on a "@hold" line by running a timed routine that advances when it ends.
 */
#include "story/handlers/TimingHandler.h"

#include "engine/runtime/Strings.h"

namespace Tandrel::Story {

void TimingHandler::OnCreate() {
    StoryHandler::Subscribe(this, &TimingHandler::OnPlotExecute);
}

void TimingHandler::OnPlotExecute(const Plot& plot) {
    // "@hold 3" waits three seconds, the number being read as an integer.
    if (plot.IsCommand("@hold")) Start(IEHold(static_cast<float>(ParseInt(plot.Text()))));
}

Routine TimingHandler::IEHold(float duration) {
    co_await Seconds(duration);
    StoryHandler::Advance(*this);
}

}  // namespace Tandrel::Story
