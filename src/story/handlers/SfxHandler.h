#pragma once

#include "engine/audio/AudioClip.h"
#include "story/handlers/AddressableAssetHandler.h"

namespace Tandrel::Story {

class FadingSource;

struct Sfx : AddressableAsset<AudioClip> {};

/// Plays the sounds of "@sfx" lines, one at a time, while the reader has sounds switched on. It lives with the chapter
/// screen.
class SfxHandler : public AddressableAssetHandler<SfxHandler, Sfx, AudioClip> {
public:
    void BindFields(Binder& binder) override;

private:
    void CreateAsset(Sfx& obj, AudioClipPtr asset) override { obj.asset = std::move(asset); }
    void OnPlotExecute(const Plot& plot) override;
    Task<> ExecuteCommand(Plot plot);

    Ref<FadingSource> m_camAudioSource;
};

}  // namespace Tandrel::Story
