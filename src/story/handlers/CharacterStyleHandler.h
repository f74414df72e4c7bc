#pragma once

#include <string>

#include "story/handlers/CharacterStyle.h"
#include "story/player/StoryHandler.h"

namespace Tandrel::Story {

/// Reads the lines that offer styles to the reader, put a picked style back on, or dress another character. It lives
/// with the chapter screen.
class CharacterStyleHandler : public SceneSingleton<CharacterStyleHandler> {
public:
    void OnCreate() override;

    Event<CharacterStyle> onStyleCreated;
    /// Raised by the line that closes an offer, on which the story waits for the pick.
    Event<> onChooseStyle;

private:
    void OnPlotExecute(const Plot& plot);
    Task<> Offer(Plot plot);
    Task<> AssignHairOrSkin(Plot plot);
    Task<> AssignClothes(Plot plot, int offset);
    Task<> ChangeClothesNow(Plot plot);
    Task<> UsePlayerSkin(Plot plot);
    int PickedNumber(const Plot& plot, std::string_view kind, int offset = 0) const;
    const std::string& BookId() const { return StoryHandler::Of(*this)->bookId; }
};

}  // namespace Tandrel::Story
