#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/runtime/Task.h"
#include "story/player/StoryHandler.h"

/// How the stage's handlers end a line. One that is malformed or cannot be shown is logged with its index and passed
/// over, so a slip in a script never leaves the reader stuck. Nothing here advances a line that the story has left.
namespace Tandrel::Story::StageLine {

/// Moves the story on once the line's work has ended, well or not.
Fire AdvanceAfter(Ref<Component> handler, int plotId, Task<> work);
/// For a line that something else will advance, such as a tap: moves on only when its work fails.
Fire SkipOnFailure(Ref<Component> handler, int plotId, Task<> work);
/// Gives whether the work has ended well, and moves nothing.
Task<bool> Succeeds(Ref<Component> handler, int plotId, Task<> work);
void Advance(const Ref<Component>& handler, int plotId, StoryHandler::Caller caller = StoryHandler::Caller::current());

[[noreturn]] void ThrowMalformed(const Plot& plot);
[[noreturn]] void ThrowMissing(std::string_view kind, std::string_view name);

/// Whether the line is "fades", in any case, followed by exactly this word.
bool Fades(const Plot& plot, std::string_view direction);
/// The words after the first, each followed by a blank. A word that is just "@Player" becomes `playerName`.
std::string TextAfterFirstWord(const Plot& plot, std::string_view playerName = "@Player");

}  // namespace Tandrel::Story::StageLine
