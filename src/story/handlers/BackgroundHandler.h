#pragma once

#include "engine/graphics/Sprite.h"
#include "story/handlers/AddressableAssetHandler.h"

namespace Tandrel::Story {

struct Background : AddressableAsset<Sprite> {};

/// The chapter's backgrounds.
class BackgroundHandler : public AddressableAssetHandler<BackgroundHandler, Background, Sprite> {
public:
    Task<> ReadOldRecord(std::string) { co_return; }

private:
    void CreateAsset(Background& obj, std::shared_ptr<const Sprite> asset) override { obj.asset = asset; }
    void OnPlotExecute(const Plot&) override {}
};

}  // namespace Tandrel::Story
