#pragma once

#include "engine/audio/AudioClip.h"
#include "story/handlers/AddressableAssetHandler.h"

namespace Tandrel::Story {

struct Sfx : AddressableAsset<AudioClip> {};

/// The chapter's sounds.
class SfxHandler : public AddressableAssetHandler<SfxHandler, Sfx, AudioClip> {
private:
    void CreateAsset(Sfx& obj, std::shared_ptr<const AudioClip> asset) override { obj.asset = asset; }
    void OnPlotExecute(const Plot&) override {}
};

}  // namespace Tandrel::Story
