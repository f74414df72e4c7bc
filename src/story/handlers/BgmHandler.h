#pragma once

#include "engine/audio/AudioClip.h"
#include "story/handlers/AddressableAssetHandler.h"

namespace Tandrel::Story {

struct Bgm : AddressableAsset<AudioClip> {};

/// The chapter's music.
class BgmHandler : public AddressableAssetHandler<BgmHandler, Bgm, AudioClip> {
public:
    Task<> ReadOldRecord(std::string) { co_return; }

private:
    void CreateAsset(Bgm& obj, std::shared_ptr<const AudioClip> asset) override { obj.asset = asset; }
    void OnPlotExecute(const Plot&) override {}
};

}  // namespace Tandrel::Story
