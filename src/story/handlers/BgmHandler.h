#pragma once

#include "engine/audio/AudioClip.h"
#include "story/handlers/AddressableAssetHandler.h"

namespace Tandrel::Story {

class FadingSource;

struct Bgm : AddressableAsset<AudioClip> {};

/// Starts, stops and fades the music for "@bgm" lines, none of which waits for its fade. It lives with the chapter
/// screen.
class BgmHandler : public AddressableAssetHandler<BgmHandler, Bgm, AudioClip> {
public:
    void BindFields(Binder& binder) override;

    /// Starts a resumed chapter's music.
    Task<> ReadOldRecord(std::string _bgm);

private:
    void CreateAsset(Bgm& obj, AudioClipPtr asset) override { obj.asset = std::move(asset); }
    void OnPlotExecute(const Plot& plot) override;
    Task<> ExecuteCommand(Plot plot);
    Task<> Play(std::string name);
    Task<> FadeInBgm(std::string name);
    Task<AudioClipPtr> FindTrack(std::string name);

    Ref<FadingSource> m_camAudioSource;
};

}  // namespace Tandrel::Story
