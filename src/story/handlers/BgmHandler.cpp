/*
 * Carries out "@bgm" lines on one audio source, and remembers by book the name of the music last
 * asked for. A line ends when its track is loaded and handed to the source, not when a fade is
 * over. Unknown verbs and missing tracks leave ExecuteCommand as exceptions, for StageLine to deal
 * with.
 */
#include "story/handlers/BgmHandler.h"

#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "story/handlers/FadingSource.h"
#include "story/handlers/StageLine.h"
#include "story/player/StoryKeys.h"

namespace Tandrel::Story {

void BgmHandler::BindFields(Binder& binder) {
    binder.Field("m_camAudioSource", m_camAudioSource);
}

Task<> BgmHandler::ReadOldRecord(std::string _bgm) {
    // The load may outlast the screen, hence the check that the handler is alive before the source
    // is touched.
    const AudioClipPtr track = co_await FindTrack(_bgm);
    // The level of the music is the stage's; only the lines of the script change it.
    if (track && IsAlive()) m_camAudioSource->Restart(track);
}

void BgmHandler::OnPlotExecute(const Plot& plot) {
    if (plot.IsCommand("@bgm")) StageLine::AdvanceAfter(this, plot.id, ExecuteCommand(plot));
}

Task<> BgmHandler::ExecuteCommand(Plot plot) {
    if (plot.Verb() == "plays") co_return co_await Play(plot.LastWord());
    if (plot.Verb() == "stops") co_return m_camAudioSource->StopNow();
    if (StageLine::Fades(plot, "in")) co_return co_await FadeInBgm(plot.LastWord());
    if (StageLine::Fades(plot, "out")) co_return m_camAudioSource->FadeOut();
    StageLine::ThrowMalformed(plot);
}

Task<> BgmHandler::Play(std::string name) {
    const AudioClipPtr track = co_await FindTrack(name);
    if (!track) {
        // The music of the scene before would be out of place in the scene that asked for another, also on resuming.
        m_camAudioSource->StopNow();
        Preferences::SetString(Keys::StoryBGM(BookId()), name);
        StageLine::ThrowMissing("music", name);
    }
    // Music that is already heard plays on rather than starting again from the beginning.
    if (m_camAudioSource->IsAudible(track->Name())) {
        if (IsOnline()) Log::Error("--------背音同樣既名 唔做動作--------");
        co_return;
    }
    Preferences::SetString(Keys::StoryBGM(BookId()), name);
    m_camAudioSource->PlayNow(track);
}

Task<> BgmHandler::FadeInBgm(std::string name) {
    const AudioClipPtr track = co_await FindAsset(name, "Sound/");
    // Unlike in Play, a missing track leaves both the music that is playing and the stored name as
    // they were, since this throws before either is touched.
    if (!track) StageLine::ThrowMissing("music", name);
    Preferences::SetString(Keys::StoryBGM(BookId()), name);
    m_camAudioSource->FadeOver(track);
}

Task<AudioClipPtr> BgmHandler::FindTrack(std::string name) {
    // The name is logged before it is moved into the call below.
    if (!IsOnline()) Log::Warning(" Bgm Load : Sound/{}", name);
    return FindAsset(std::move(name), "Sound/");
}

}  // namespace Tandrel::Story
