#include "story/ui/UIChoiceWindow.h"

#include "core/app/InternetManager.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "story/handlers/CharactersHandler.h"
#include "story/player/StoryKeys.h"
#include "story/ui/ChoicePurchase.h"
#include "story/ui/UICharDialogWindow.h"
#include "story/ui/UIChoice.h"
#include "story/ui/UINarratorDialogWindow.h"

namespace Tandrel::Story {
namespace {

constexpr double kFadeOutSeconds = 1;
constexpr double kFadeOutPollSeconds = 0.1;

/// Takes options out of their column and leaves them where they are, so that a new set does not push them aside.
void PinInPlace(const std::vector<Ref<UIChoice>>& options) {
    std::vector<float> tops;
    for (const auto& option : options) tops.push_back(option->GetComponent<RectTransform>()->RectInParent().origin.y);
    for (std::size_t i = 0; i < options.size(); ++i) {
        options[i]->GetComponent<RectTransform>()->EditLayout().axes[Layout::kY].start = Extent::Units(tops[i]);
    }
}

}  // namespace

void UIChoiceWindow::BindFields(Binder& binder) {
    binder.Field("m_instantiateArea", m_instantiateArea);
    binder.Field("m_choicePrefab", m_choicePrefab);
    binder.Field("iappackPopup", iappackPopup);
    binder.Field("m_uICharDialogWindow", m_uICharDialogWindow);
    binder.Field("m_uINarratorDialogWindow", m_uINarratorDialogWindow);
    binder.Field("alignPos_Char", alignPos_Char);
    binder.Field("alignPos_Narrator", alignPos_Narrator);
}

void UIChoiceWindow::OnCreate() {
    // A hidden object is not searched for, so the window has to be found before it hides.
    Existing();
    SetActive(false);
}

void UIChoiceWindow::OnChoiceCreated(Choice choice) {
    App::InternetManager::instance->CheckInternetConnection(false);
    Log::Warning(" Get Choice name : {}", choice.name);
    Log::Warning(" Get Choice cost : {}", choice.cost);

    const Ref<UIChoice> option = m_choicePrefab.Instantiate<UIChoice>(m_instantiateArea.Get());
    const bool isPremium = choice.cost > 0;
    const std::string key = Keys::TakenChoice(StoryHandler::Of(*this)->bookId, choice.name);
    const bool isPaid = isPremium && Preferences::GetInt(key) > 0;
    m_offered.push_back({key, choice.cost});
    option->infoText->SetText(choice.label);
    if (isPremium) option->gemCostText->SetText(std::to_string(choice.cost));
    option->AssignChoiceStyle(isPremium, isPaid);
    if (isPaid) choice.cost = 0;
    option->buyBtn->onClick.Add(this, [this, choice, option] { OnClickChoice(choice, option); });

    m_options.push_back(option);
    SetOptionsUsable(false);
    // In a built-in book the options wait for the heroine's entrance, and come in once she is on stage.
    if (StoryHandler::Of(*this)->IsBuiltIn()) return;
    SetActive(true);
    option->FadingEffect(true);
}

Fire UIChoiceWindow::OnChooseChoice(Plot plot) {
    while (choiceFadeOutCoroutine.IsRunning()) co_await RealSeconds(kFadeOutPollSeconds);
    if (!IsAlive()) co_return;
    const bool bringsPlayerOn = StoryHandler::Of(*this)->IsBuiltIn();
    if (bringsPlayerOn) {
        // A set made while the last one faded out has kept the window up.
        SetActive(false);
        try {
            co_await CharactersHandler::Instance()->ShowCharacter(std::string(kPlayer), "natural", "enters");
        } catch (const std::exception& error) {
            if (IsAlive()) Log::Error("Plot[{}]: {}", plot.id, error.what());
        }
        if (!IsAlive()) co_return;
    }
    SetActive(true);
    SetOptionsUsable(true);
    // Hidden, the options stopped fading in, or never began.
    if (bringsPlayerOn) {
        for (const Ref<UIChoice>& option : m_options) option->FadingEffect(true);
    }
}

void UIChoiceWindow::AlignChoiceBox(bool isNarrator) const {
    const Ref<Object>& place = isNarrator ? alignPos_Narrator : alignPos_Char;
    if (m_instantiateArea->Parent() != place.Get()) m_instantiateArea->SetParent(*place);
}

Fire UIChoiceWindow::OnClickChoice(Choice choice, Ref<UIChoice> option) {
    option->buyBtn->interactable = false;
    SetOptionsUsable(false);
    const std::string key = Keys::TakenChoice(StoryHandler::Of(*this)->bookId, choice.name);
    const bool isTaken = co_await PurchaseChoice(this, choice, key, m_offered, iappackPopup);
    if (!IsAlive()) co_return;
    if (!isTaken) {
        option->buyBtn->interactable = true;
        co_return SetOptionsUsable(true);
    }

    m_uICharDialogWindow->Hide();
    m_uINarratorDialogWindow->Hide();
    option->isSelected = true;
    // Before the jump, since the branch may open with options of its own.
    choiceFadeOutCoroutine = Start(FadeOutEffect(std::exchange(m_options, {})));
    m_offered.clear();
    StoryHandler::Of(*this)->JumpPastMarker("@Choice", choice.name);
}

void UIChoiceWindow::SetOptionsUsable(bool areUsable) const {
    for (const Ref<UIChoice>& option : m_options) option->canvasGroup->interactable = areUsable;
}

Routine UIChoiceWindow::FadeOutEffect(Options answered) {
    PinInPlace(answered);
    for (const Ref<UIChoice>& option : answered) {
        option->canvasGroup->blocksRaycasts = false;
        option->FadingEffect(false);
    }
    co_await Seconds(kFadeOutSeconds);
    if (m_options.empty()) SetActive(false);
}

}  // namespace Tandrel::Story
