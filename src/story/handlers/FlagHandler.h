#pragma once

#include <string>

#include "story/player/StoryHandler.h"

namespace Tandrel::Story {

/// Sets and clears the flags of "@flag" and "@clearflag" lines. They belong to the book, and outlast the chapter.
class FlagHandler : public SceneSingleton<FlagHandler> {
public:
    void OnCreate() override;

    /// Whether the flag is set. Asking clears it.
    bool GetFlag(const std::string& flag);

private:
    void OnPlotExecute(const Plot& plot);
};

}  // namespace Tandrel::Story
