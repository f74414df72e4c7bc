/*
 * Carries out "@sfx" lines on one audio source. The story waits for the sound to be found and
 * handed to the source, not for it to finish, and AdvanceAfter moves on even when the work fails.
 */
#include "story/handlers/SfxHandler.h"

#include "core/app/AudioManager.h"
#include "engine/runtime/Binder.h"
#include "story/handlers/FadingSource.h"
#include "story/handlers/StageLine.h"

namespace Tandrel::Story {

void SfxHandler::BindFields(Binder& binder) {
    binder.Field("m_camAudioSource", m_camAudioSource);
}

void SfxHandler::OnPlotExecute(const Plot& plot) {
    if (plot.IsCommand("@sfx")) StageLine::AdvanceAfter(this, plot.id, ExecuteCommand(plot));
}

Task<> SfxHandler::ExecuteCommand(Plot plot) {
    // With sounds off the line ends well at once: nothing is loaded, and even a malformed line
    // goes unlogged.
    if (!*App::AudioManager::isSFXOn) co_return;
    if (plot.Verb() == "stops") co_return m_camAudioSource->StopNow();
    if (StageLine::Fades(plot, "out")) co_return m_camAudioSource->FadeOut();
    const bool fadesIn = StageLine::Fades(plot, "in");
    if (!fadesIn && plot.Verb() != "plays") StageLine::ThrowMalformed(plot);

    // For "fades in rain", fadesIn is true and "rain" is looked up under "Sound/".
    const std::string name = plot.LastWord();
    if (!IsOnline()) Log::Warning(" Sfx Load : Sound/{}", name);
    const AudioClipPtr sound = co_await FindAsset(name, "Sound/");
    if (!sound) StageLine::ThrowMissing("sound", name);
    fadesIn ? m_camAudioSource->FadeOver(sound) : m_camAudioSource->PlayNow(sound);
}

}  // namespace Tandrel::Story
