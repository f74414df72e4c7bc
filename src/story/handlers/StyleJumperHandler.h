#pragma once

#include <string>

#include "story/player/StoryHandler.h"

namespace Tandrel::Story {

/// Remembers which style of an offer the reader picked, and takes a "@stylejumper" line to the branch for it.
class StyleJumperHandler : public Component {
public:
    void OnCreate() override;

    void JumpTargetTag(const std::string& styleTag);
    void SaveStyle(const std::string& styleTag, int styleChose);

    static inline Ref<StyleJumperHandler> instance;

private:
    void OnPlotExecute(const Plot& plot);
};

}  // namespace Tandrel::Story
