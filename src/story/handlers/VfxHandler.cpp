/*
 * Drives two picture layers from "@vfx" lines. The overlay in effectBG is loaded directly and
 * switched at once, while the effect picture in m_spriteRenderer is found asynchronously and
 * faded. Both store their name under the same preference key for the book, and "hides" deletes it.
 * AdvanceAfter moves the story on when a command ends, whereas ButtonNext advances by itself.
 */
#include "story/handlers/VfxHandler.h"

#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "story/handlers/CharactersHandler.h"
#include "story/handlers/Fades.h"
#include "story/handlers/StageLine.h"
#include "story/player/StoryKeys.h"

namespace Tandrel::Story {
namespace {

constexpr float kFadeSeconds = 1;
constexpr std::string_view kNoEffect = "Can't Get The VFX !";

// Gives null when there is no such picture, which both callers check.
SpritePtr Overlay(const std::string& name) {
    return Resources::Load<Sprite>("VFX/" + name);
}

}  // namespace

void VfxHandler::BindFields(Binder& binder) {
    binder.Field("m_spriteRenderer", m_spriteRenderer);
    binder.Field("effectBG", effectBG);
    binder.Field("buttonNext", buttonNext);
}

void VfxHandler::ListOperations(Operations& operations) {
    operations.Add("ButtonNext", this, &VfxHandler::ButtonNext);
}

Task<> VfxHandler::ReadOldRecord(std::string _vfx) {
    // A record without a matching overlay is passed over without an error, leaving the layer as it
    // was.
    if (const SpritePtr picture = Overlay(_vfx)) SetOverlay(picture);
    co_return;
}

Task<> VfxHandler::FadeOut() {
    co_await Fades::OutAndClear(*m_spriteRenderer, Fades::kShortSeconds);
}

Fire VfxHandler::ButtonNext() {
    // The button goes first, so it cannot be tapped again during the one-second fade.
    buttonNext->SetActive(false);
    co_await FadeEffectOut();
    StoryHandler::Advance(*this);
}

void VfxHandler::OnPlotExecute(const Plot& plot) {
    if (plot.IsCommand("@vfx")) StageLine::AdvanceAfter(this, plot.id, ExecuteCommand(plot));
}

Task<> VfxHandler::ExecuteCommand(Plot plot) {
    if (plot.Verb() == "shows") co_return ShowOverlay(plot.LastWord());
    if (StageLine::Fades(plot, "in")) co_return co_await FadeEffectIn(plot.LastWord());
    if (StageLine::Fades(plot, "out")) co_return co_await FadeEffectOut();
    // The check comes before anything is changed, so an unknown verb leaves the overlay and its
    // record alone.
    if (plot.Verb() != "hides") StageLine::ThrowMalformed(plot);
    Preferences::DeleteKey(Keys::StoryVFX(BookId()));
    SetOverlay(nullptr);
}

void VfxHandler::ShowOverlay(const std::string& name) {
    const SpritePtr picture = Overlay(name);
    if (!picture) {
        Log::Error(kNoEffect);
        StageLine::ThrowMissing("overlay", name);
    }
    // The sprite is tested for null before its name is read. A picture that is already up does not
    // have its name saved again, but SetOverlay below runs in both cases.
    if (effectBG->GetSprite() && effectBG->GetSprite()->Name() == picture->Name()) {
        Log::Info("--------背景同樣既名 唔做動作--------");
    } else {
        Preferences::SetString(Keys::StoryVFX(BookId()), picture->Name());
    }
    SetOverlay(picture);
}

void VfxHandler::SetOverlay(SpritePtr picture) {
    // Null hides the layer. The test has to come before the move on the next line, which empties
    // picture.
    effectBG->SetActive(picture != nullptr);
    effectBG->SetSprite(std::move(picture));
}

Task<> VfxHandler::FadeEffectIn(std::string name) {
    co_await CharactersHandler::Instance()->HideCharacter();
    // The chapter can close while the character is leaving, so the members are not touched until
    // this has been checked.
    if (!IsAlive()) co_return;
    const SpritePtr picture = co_await FindAsset(name, "Req/");
    if (!picture) {
        if (!IsOnline()) Log::Error(kNoEffect);
        StageLine::ThrowMissing("effect", name);
    }
    // Saved once the picture has been found, so a missing effect does not replace the earlier
    // record.
    Preferences::SetString(Keys::StoryVFX(BookId()), name);
    m_spriteRenderer->SetSprite(picture);
    co_await Tween::Fade(*m_spriteRenderer, 1, kFadeSeconds);
}

Task<> VfxHandler::FadeEffectOut() {
    co_await Fades::OutAndClear(*m_spriteRenderer, kFadeSeconds);
    // Raised for both a "fades out" line and a tap on the button, but not by the public FadeOut.
    onCmdFadedOut();
}

}  // namespace Tandrel::Story
