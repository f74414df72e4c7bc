/*
 * Dresses an option's button as plain or premium and fades it in or out. One routine does both
 * fades by writing the canvas group's alpha frame by frame, and a fade-out ends by destroying the
 * owner. isSelected has to be set before the fade-out starts, because the length is chosen at its
 * beginning.
 */
#include "story/ui/UIChoice.h"

#include "core/app/AudioManager.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Tandrel::Story {
namespace {

constexpr float kFadeSeconds = 0.1f;
constexpr float kSelectedFadeSeconds = 0.4f;

}  // namespace

void UIChoice::BindFields(Binder& binder) {
    binder.Field("buyBtn", buyBtn);
    binder.Field("normalBg", normalBg);
    binder.Field("gemBgOutlayer", gemBgOutlayer);
    binder.Field("gemBg", gemBg);
    binder.Field("gemPaid", gemPaid);
    binder.Field("infoText", infoText);
    binder.Field("gemCostText", gemCostText);
    binder.Field("canvasGroup", canvasGroup);
}

void UIChoice::ListOperations(Operations& operations) {
    operations.Add("ButtonSFX", this, &UIChoice::ButtonSFX);
}

void UIChoice::AssignChoiceStyle(bool isPremium, bool isPaid) {
    isPremiumChoice = isPremium;
    normalBg->SetActive(!isPremium);
    gemBgOutlayer->SetActive(isPremium);
    gemBg->SetActive(isPremium);
    gemPaid->SetActive(isPaid);
    infoText->SetItalic(false);
    infoText->color = kWhite;
}

void UIChoice::FadingEffect(bool isFadeIn) {
    // Two fades at once would both write the alpha, so the running one is stopped first.
    m_fading.Stop();
    m_fading = Start(IEFadingEffect(isFadeIn));
}

void UIChoice::ButtonSFX() const {
    if (isPremiumChoice) App::AudioManager::instance->Play("adorable");
}

Routine UIChoice::IEFadingEffect(bool isFadeIn) {
    const float duration = !isFadeIn && isSelected ? kSelectedFadeSeconds : kFadeSeconds;
    for (float timer = 0; timer < duration;) {
        if (!isFadeIn) co_await NextFrame();
        timer += Clock::DeltaTime();
        canvasGroup->alpha = Clamp01(isFadeIn ? timer / duration : 1 - timer / duration);
        if (isFadeIn) co_await NextFrame();
    }
    if (isFadeIn) co_return;
    // An option not taken fades in 0.1 seconds and then waits 0.4 unseen, so it is removed
    // slightly after the taken one, which fades for 0.4 and goes at once.
    if (!isSelected) co_await Seconds(kSelectedFadeSeconds);
    Owner().Destroy();
}

}  // namespace Tandrel::Story
