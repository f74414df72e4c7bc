#pragma once

#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace Tandrel::Launch {

/// One run of Velvetine: an engine that knows the game's components and screens, and whose first frame loads the start
/// screen.
class Game : public Engine {
public:
    explicit Game(Options options);
};

/// Reads a window size written as "WxH". Throws for anything else.
Vec2 ParseSize(std::string_view text);

}  // namespace Tandrel::Launch
