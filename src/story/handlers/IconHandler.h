#pragma once

#include "engine/graphics/Sprite.h"
#include "story/handlers/AddressableAssetHandler.h"

namespace Tandrel::Story {

struct PhoneCallIcon : AddressableAsset<Sprite> {};

/// Loads the portraits that "@icon" lines name, for calls and chats. It lives with the chapter screen.
class IconHandler : public AddressableAssetHandler<IconHandler, PhoneCallIcon, Sprite> {
public:
    /// A name with "player" in it is the heroine's portrait, and any other the other party's. Gives false, and changes
    /// nothing, when there is no such picture.
    Task<bool> LoadIconImage(std::string _filename);

    SpritePtr icon;
    SpritePtr icon_player;

private:
    void CreateAsset(PhoneCallIcon& obj, SpritePtr asset) override { obj.asset = std::move(asset); }
    void OnPlotExecute(const Plot& plot) override;
    Task<> ExecuteCommand(Plot plot);
};

}  // namespace Tandrel::Story
