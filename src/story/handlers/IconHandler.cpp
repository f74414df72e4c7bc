/*
 * Loads a portrait, keeps it for the chapter's windows and saves its name under the book's key.
 */
#include "story/handlers/IconHandler.h"

#include "engine/io/Preferences.h"
#include "story/handlers/StageLine.h"
#include "story/player/StoryKeys.h"

namespace Tandrel::Story {

Task<bool> IconHandler::LoadIconImage(std::string _filename) {
    const std::string bookId = BookId();
    const SpritePtr picture = co_await FindAsset(_filename, "Req/");
    // Leaves before anything is assigned or saved, so a missing picture keeps the old portrait and
    // its saved name.
    if (!picture) co_return false;
    const bool isPlayer = Contains(_filename, "player");
    (isPlayer ? icon_player : icon) = picture;
    Preferences::SetString(isPlayer ? Keys::IconPlayer(bookId) : Keys::Icon(bookId), _filename);
    co_return true;
}

void IconHandler::OnPlotExecute(const Plot& plot) {
    if (plot.IsCommand("@icon")) StageLine::AdvanceAfter(this, plot.id, ExecuteCommand(plot));
}

Task<> IconHandler::ExecuteCommand(Plot plot) {
    // Turns the false into an error, so that the line is reported as failed.
    if (!co_await LoadIconImage(plot.Verb())) StageLine::ThrowMissing("icon", plot.Verb());
}

}  // namespace Tandrel::Story
