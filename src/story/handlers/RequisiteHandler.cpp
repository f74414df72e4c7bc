/*
 * Fades a prop in for the reader to tap, and out again on a later line. Showing leaves the advance
 * to OnPress, while fading out advances at its end. The collider and the spotlight are switched
 * together by SetAwaitingTap, and m_fadeIn is kept so that a fade-out can stop a fade-in that is
 * still running.
 */
#include "story/handlers/RequisiteHandler.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/View.h"
#include "story/handlers/CharactersHandler.h"
#include "story/handlers/Fades.h"
#include "story/handlers/StageLine.h"

namespace Tandrel::Story {
namespace {

constexpr float kFadeSeconds = 1.5f;

}  // namespace

void RequisiteHandler::BindFields(Binder& binder) {
    binder.Field("m_spriteRenderer", m_spriteRenderer);
    binder.Field("m_boxCollider2D", m_boxCollider2D);
    binder.Field("spotlight", m_spotlight);
}

void RequisiteHandler::OnCreate() {
    // This override replaces the base's OnCreate, so the base's set-up runs only if it is called
    // here.
    AddressableAssetHandler::OnCreate();
    m_boxCollider2D->onPress.Add(this, &RequisiteHandler::OnPress);
}

// Unlike a "fades out" line, this neither raises onCmdFadedOut nor advances the story.
Task<> RequisiteHandler::FadeOut() {
    co_await FadeAway(Fades::kShortSeconds);
}

void RequisiteHandler::OnPlotExecute(const Plot& plot) {
    if (plot.IsCommand("@req")) StageLine::SkipOnFailure(this, plot.id, ExecuteCommand(plot));
}

Task<> RequisiteHandler::ExecuteCommand(Plot plot) {
    if (StageLine::Fades(plot, "in")) co_return co_await ShowProp(plot.LastWord());
    if (!StageLine::Fades(plot, "out")) StageLine::ThrowMalformed(plot);

    co_await CharactersHandler::Instance()->HideCharacter();
    SetAwaitingTap(false);
    co_await FadeAway(kFadeSeconds);
    onCmdFadedOut();
    // SkipOnFailure advances on failure alone, so a fade-out that went well has to move the story
    // on itself.
    StageLine::Advance(this, plot.id);
}

Task<> RequisiteHandler::ShowProp(std::string name) {
    if (!IsOnline()) Log::Warning(" Requisite Load : Req/{}", name);
    const SpritePtr picture = co_await FindAsset(name, "Req/");
    if (!picture) StageLine::ThrowMissing("prop", name);
    m_spriteRenderer->SetSprite(picture);
    m_spriteRenderer->color = kWhite.WithAlpha(0);
    m_fadeIn.Kill();
    m_fadeIn = Tween::Fade(*m_spriteRenderer, 1, kFadeSeconds);
    // The fade-in is not awaited, so the prop can be tapped while it is still appearing.
    SetAwaitingTap(true);
}

Tween RequisiteHandler::FadeAway(float seconds) {
    // Without this, a fade-in cut short would go on raising the alpha that the fade-out lowers.
    m_fadeIn.Kill();
    return Fades::OutAndClear(*m_spriteRenderer, seconds);
}

void RequisiteHandler::SetAwaitingTap(bool isAwaited) const {
    m_boxCollider2D->SetEnabled(isAwaited);
    View::SetShown(*m_spotlight, isAwaited);
}

void RequisiteHandler::OnPress() const {
    // Taps are shut off first, so a second one cannot advance the line that follows.
    SetAwaitingTap(false);
    StoryHandler::Advance(*this);
}

}  // namespace Tandrel::Story
