/*
 * Carries out "@bg" lines by loading a picture, recording its name and fading it in, or by hiding
 * the characters and fading the background out. The command's task ends once the fade has begun;
 * the fade runs as a routine of its own and moves the story on when it is over. Resuming a chapter
 * uses the same fade without that last step.
 */
#include "story/handlers/BackgroundHandler.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Image.h"
#include "story/handlers/CharactersHandler.h"
#include "story/handlers/Fades.h"
#include "story/handlers/StageLine.h"
#include "story/player/StoryKeys.h"

namespace Tandrel::Story {
namespace {

constexpr float kFadeSeconds = 1;
/// A background that comes up to this line is the chapter's opening one.
constexpr int kLastOpeningLine = 3;

}  // namespace

void BackgroundHandler::BindFields(Binder& binder) {
    binder.Field("backgroundImage", backgroundImage);
    binder.Field("m_spriteRenderer", m_spriteRenderer);
}

Task<> BackgroundHandler::ReadOldRecord(std::string _bg) {
    const SpritePtr picture = co_await FindPicture(_bg);
    if (!picture || !IsAlive()) co_return;
    backgroundImage->SetSprite(picture);
    Start(IEFading(true, true));
}

Task<> BackgroundHandler::FadeOut() {
    co_await Fades::OutAndClear(*m_spriteRenderer, Fades::kShortSeconds);
}

void BackgroundHandler::OnPlotExecute(const Plot& plot) {
    if (plot.IsCommand("@bg")) StageLine::SkipOnFailure(this, plot.id, ExecuteCommand(plot));
}

Task<> BackgroundHandler::ExecuteCommand(Plot plot) {
    const std::vector<std::string> words = plot.Words();
    // The verb is compared in lower case, while the name keeps its case: "Fades in Street" gives
    // "fades in" and "Street". A single word gives an empty verb, which is malformed.
    const std::string verb = words.size() > 1 ? ToLower(words[0] + " " + words[1]) : "";
    if (verb == "fades in") co_return co_await ChangePicture(plot.id, words.back());
    if (verb != "fades out") StageLine::ThrowMalformed(plot);

    co_await CharactersHandler::Instance()->HideCharacter();
    // The screen may have closed while the characters were being hidden.
    if (!IsAlive()) co_return;
    Start(IEFading(false, false));
    onCmdFadedOut();
}

Task<> BackgroundHandler::ChangePicture(int plotId, std::string name) {
    const SpritePtr picture = co_await FindPicture(name);
    if (!picture) StageLine::ThrowMissing("background", name);
    // A picture that is already up needs no second fade. After a fade-out m_isVisible is false, so
    // the same picture does fade in again.
    if (m_isVisible && backgroundImage->GetSprite()->Name() == picture->Name()) {
        co_return StageLine::Advance(this, plotId);
    }
    if (plotId <= kLastOpeningLine) Preferences::SetString(Keys::StartStoryBG(BookId()), name);
    Preferences::SetString(Keys::StoryBG(BookId()), name);
    backgroundImage->SetSprite(picture);
    Start(IEFading(true, false));
}

Task<SpritePtr> BackgroundHandler::FindPicture(std::string name) {
    // Read before the wait, because IsOnline throws once the chapter is gone.
    const bool isOnline = IsOnline();
    const std::string folder = Contains(BookId(), "Offline1") ? "Bg/Offline1/" : "Bg/Offline2/";
    const SpritePtr picture = co_await FindAsset(name, folder);
    if (!picture) Log::Warning("Cannot get Background Assets ({})", isOnline ? "Online" : "Offline");
    co_return picture;
}

Routine BackgroundHandler::IEFading(bool isFadeIn, bool isLoadOldRecord) {
    m_isVisible = isFadeIn;
    co_await Fades::Evenly(*backgroundImage, isFadeIn, kFadeSeconds);
    co_await NextFrame();
    // A resumed background answers no line of the script, so it must not move the story on.
    if (!isLoadOldRecord) StoryHandler::Advance(*this);
}

}  // namespace Tandrel::Story
