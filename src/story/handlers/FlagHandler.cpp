/*
 * Keeps each flag as 1 or 0 in Preferences, under a key made from the book's id and the flag's
 * name.
 */
#include "story/handlers/FlagHandler.h"

#include "engine/io/Preferences.h"
#include "story/player/StoryKeys.h"

namespace Tandrel::Story {

void FlagHandler::OnCreate() {
    StoryHandler::Subscribe(this, &FlagHandler::OnPlotExecute);
}

bool FlagHandler::GetFlag(const std::string& flag) {
    const std::string key = Keys::Flag(StoryHandler::Of(*this)->bookId, flag);
    const bool isSet = Preferences::GetInt(key) == 1;
    // Using up the flag makes one setting answer one question: the first call gives true, the next
    // false until it is set again.
    Preferences::SetInt(key, 0);
    return isSet;
}

void FlagHandler::OnPlotExecute(const Plot& plot) {
    const bool sets = plot.IsCommand("@flag");
    if (!sets && !plot.IsCommand("@clearflag")) return;
    Preferences::SetInt(Keys::Flag(StoryHandler::Of(*this)->bookId, plot.Text()), sets ? 1 : 0);
    StoryHandler::Advance(*this);
}

}  // namespace Tandrel::Story
