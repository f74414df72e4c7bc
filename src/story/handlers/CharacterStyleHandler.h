#pragma once

#include "story/player/StoryHandler.h"

namespace Tandrel::Story {

struct CharacterStyle {};

/// Reads the lines that offer and assign styles.
class CharacterStyleHandler : public SceneSingleton<CharacterStyleHandler> {
public:
    Event<CharacterStyle> onStyleCreated;
};

}  // namespace Tandrel::Story
