#pragma once

#include "story/player/StoryHandler.h"

namespace Tandrel::Story {

/// Pauses the story for the whole seconds of a "@hold" line.
class TimingHandler : public Component {
public:
    void OnCreate() override;

private:
    void OnPlotExecute(const Plot& plot);
    Routine IEHold(float duration);
};

}  // namespace Tandrel::Story
