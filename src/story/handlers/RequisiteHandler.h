#pragma once

#include "engine/graphics/Sprite.h"
#include "story/handlers/AddressableAssetHandler.h"

namespace Tandrel::Story {

struct Requisite : AddressableAsset<Sprite> {};

/// The chapter's props.
class RequisiteHandler : public AddressableAssetHandler<RequisiteHandler, Requisite, Sprite> {
private:
    void CreateAsset(Requisite& obj, std::shared_ptr<const Sprite> asset) override { obj.asset = asset; }
    void OnPlotExecute(const Plot&) override {}
};

}  // namespace Tandrel::Story
