#pragma once

#include "story/handlers/Choice.h"
#include "story/player/StoryHandler.h"

namespace Tandrel::Story {

/// Reads the "@choice" lines: announces each option, and then asks for them to be shown.
class ChoiceHandler : public SceneSingleton<ChoiceHandler> {
public:
    void OnCreate() override;

    Event<Choice> onChoiceCreated;
    Event<Plot> onChooseChoice;

private:
    void OnPlotExecute(const Plot& plot);
};

}  // namespace Tandrel::Story
