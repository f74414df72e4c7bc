#pragma once

#include "engine/graphics/Sprite.h"
#include "story/handlers/AddressableAssetHandler.h"

namespace Tandrel::Story {

struct PhoneCallIcon : AddressableAsset<Sprite> {};

/// The chapter's portraits for calls and chats.
class IconHandler : public AddressableAssetHandler<IconHandler, PhoneCallIcon, Sprite> {
public:
    Task<> LoadIconImage(std::string) { co_return; }

    SpritePtr icon;

private:
    void CreateAsset(PhoneCallIcon& obj, std::shared_ptr<const Sprite> asset) override { obj.asset = asset; }
    void OnPlotExecute(const Plot&) override {}
};

}  // namespace Tandrel::Story
