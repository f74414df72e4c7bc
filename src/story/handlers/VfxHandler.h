#pragma once

#include "engine/graphics/Sprite.h"
#include "story/handlers/AddressableAssetHandler.h"

namespace Tandrel::Story {

struct Vfx : AddressableAsset<Sprite> {};

/// The chapter's effect pictures.
class VfxHandler : public AddressableAssetHandler<VfxHandler, Vfx, Sprite> {
public:
    Task<> ReadOldRecord(std::string) { co_return; }

private:
    void CreateAsset(Vfx& obj, std::shared_ptr<const Sprite> asset) override { obj.asset = asset; }
    void OnPlotExecute(const Plot&) override {}
};

}  // namespace Tandrel::Story
