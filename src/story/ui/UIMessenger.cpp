/*
 * Runs a chat in a pop-up, where messages arrive as bubbles and an offer is answered from a list.
 * A tap goes to the message that the story waits on, found by m_currentMsgPlotId, and either skips
 * its writing or advances the story. For an offer, OnChoiceCreated adds the answers,
 * OnChooseChoice enables the input field's button, OpenAnswers shows the list, and OnClickedChoice
 * takes the price and jumps. The touch hint runs on its own clock, which stands still while an
 * answer is due.
 */
#include "story/ui/UIMessenger.h"

#include "core/app/AudioManager.h"
#include "core/app/MultiLanguageManager.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "story/handlers/GameAndEndHandler.h"
#include "story/handlers/IconHandler.h"
#include "story/player/StoryKeys.h"
#include "story/ui/ChoicePurchase.h"
#include "story/ui/UIMessengerChoice.h"
#include "story/ui/UIMsgDialog.h"

namespace Tandrel::Story {
namespace {

/// Seconds without a tap after which the hint comes back.
constexpr float kCountTouchTime = 3;

}  // namespace

void UIMessenger::BindFields(Binder& binder) {
    binder.Field("m_profilePic", m_profilePic);
    binder.Field("m_msgLeftPrefab", m_msgLeftPrefab);
    binder.Field("m_msgRightPrefab", m_msgRightPrefab);
    binder.Field("m_choicePrefab", m_choicePrefab);
    binder.Field("m_msgViewTransform", m_msgViewTransform);
    binder.Field("m_targetNameLabel", m_targetNameLabel);
    binder.Field("m_inputfieldLabel", m_inputfieldLabel);
    binder.Field("m_choicesView", m_choicesView);
    binder.Field("m_chatScrollRect", m_chatScrollRect);
    binder.Field("m_proceedButton", m_proceedButton);
    binder.Field("m_inputfieldButton", m_inputfieldButton);
    binder.Field("staticText", staticText);
    binder.Field("m_touchToContinue", m_touchToContinue);
    binder.Field("m_touchChoiceTips", m_touchChoiceTips);
}

void UIMessenger::ListOperations(Operations& operations) {
    operations.Add("OpenAnswers", this, &UIMessenger::OpenAnswers);
}

void UIMessenger::OnCreate() {
    m_popup = GetComponent<Popup>();
    m_proceedButton->onClick.Add(this, &UIMessenger::OnClicked);
    // Stays off until an answer is due; OnClicked reads this flag as the sign of that.
    m_inputfieldButton->interactable = false;
    Owner().SetSiblingIndex(0);
}

void UIMessenger::OnUpdate() {
    if (!countDownTouchContinueTimer) return;
    Log::Warning("countTouchContinueTime : {}", countTouchContinueTime);
    // At the limit the counter stops growing and the hint is switched on in each frame, until
    // HideTouchHint sets the count back to 0.
    if (countTouchContinueTime >= kCountTouchTime) return m_touchToContinue->SetActive(true);
    countTouchContinueTime += Clock::DeltaTime();
}

Task<> UIMessenger::Show(std::string characterName) {
    m_targetNameLabel->SetText(std::move(characterName));
    m_targetNameLabel->SetActive(false);
    staticText->SetActive(false);
    m_inputfieldLabel->SetText("");
    countDownTouchContinueTimer = true;
    // On opening the hint shows at once, without the three seconds it needs later.
    m_touchToContinue->SetActive(true);
    m_popup->Show();
    m_profilePic->SetSprite(GameAndEndHandler::instance->iconHandler->icon);

    // The handle turns null if the pop-up is destroyed, which ends the wait; the check below then
    // keeps the labels from being touched.
    co_await Until([this] { return !m_popup || m_popup->IsVisible(); });
    if (!IsAlive()) co_return;
    m_targetNameLabel->SetActive(true);
    staticText->SetActive(true);
}

Task<> UIMessenger::Hide() {
    m_popup->Hide();
    // Ends when the pop-up's object is inactive or gone, so a caller that awaits this goes on only
    // after the pop-up has left.
    co_await Until([this] { return !m_popup || !m_popup->Owner().IsActive(); });
}

void UIMessenger::Send(const Plot& plot) {
    const Template& bubble = plot.Speaker() == kPlayer ? m_msgRightPrefab : m_msgLeftPrefab;
    m_currentMsg = bubble.Instantiate<UIMsgDialog>(m_msgViewTransform.Get());
    // OnClicked compares this id with the waiting plot, so an older bubble does not take the tap.
    m_currentMsgPlotId = plot.id;
    m_currentMsg->Set(plot, m_chatScrollRect);
}

void UIMessenger::OnChoiceCreated(Choice choice) {
    const auto answer = m_choicePrefab.Instantiate<UIMessengerChoice>(&m_choicesView->Owner());
    // Taken from the script's price, before a bought answer drops to 0 below, so such an answer
    // keeps its price and shows the paid mark beside it.
    const bool isPremium = choice.cost > 0;
    answer->choiceText->SetText(choice.label);
    answer->choicePayment->SetActive(isPremium);
    answer->EnableButton(isPremium);
    if (isPremium) answer->choiceBtn->onClick.Add(this, &UIMessenger::PlaySoundEffect);
    answer->choiceCost->SetText(std::to_string(choice.cost));

    const std::string key = Keys::TakenAnswer(StoryHandler::Of(*this)->bookId, choice.name);
    // Also holds the script's price: an answer of 10 that was bought before is listed here at 10,
    // while its tap passes on a cost of 0.
    m_offered.push_back({key, choice.cost});
    const bool isPaid = Preferences::GetInt(key) > 0;
    answer->choicePaidoff->SetActive(isPaid);
    if (isPaid) choice.cost = 0;
    // The handler copies choice, so it has to be added after the cost is settled, or a bought
    // answer would carry its full price.
    answer->choiceBtn->onClick.Add(this, [this, choice] { OnClickedChoice(choice); });
    m_touchChoiceTips->SetActive(false);
}

void UIMessenger::OnChooseChoice() {
    m_inputfieldButton->interactable = true;
    m_inputfieldLabel->SetText(
        App::MultiLanguageManager::Translate("Gameplay_Messenger_ChooseYourAnswer", "Choose your answer"));
    HideTouchHint();
    // Without this OnUpdate would bring the hint back after three seconds, though a tap on the
    // chat does nothing while an answer is due.
    countDownTouchContinueTimer = false;
    m_touchChoiceTips->SetActive(true);
    m_chatScrollRect->SetVerticalNormalizedPosition(0);
}

void UIMessenger::OnClicked() {
    const Plot* waiting = StoryHandler::Of(*this)->WaitingPlot();
    if (!waiting || !m_popup->IsVisible()) return;
    // An answer is due while the button is enabled, and being picked while the list is up. In both
    // states a tap must not carry the story past the offer.
    if (m_inputfieldButton->interactable || m_choicesView->Owner().IsActive()) return;

    const bool waitsOnMessage = waiting->id == m_currentMsgPlotId && m_currentMsg;
    // Apart from the current message, only a waiting "@dialog box" line can be tapped on from
    // here.
    if (!waitsOnMessage && !waiting->IsActor("@dialog box")) return;
    HideTouchHint();
    // A tap on an unfinished message skips its writing, and the next tap advances. With no message
    // to wait on, the first test fails and the story advances directly.
    waitsOnMessage && !m_currentMsg->isFinished() ? m_currentMsg->Skip() : StoryHandler::Advance(*this);
}

void UIMessenger::OpenAnswers() {
    // From here on the visible list takes over from this flag in holding back taps in OnClicked.
    m_inputfieldButton->interactable = false;
    m_choicesView->Show();
    m_chatScrollRect->SetVerticalNormalizedPosition(0);
}

Fire UIMessenger::OnClickedChoice(Choice choice) {
    // A view that is going out takes no taps, which blocks the other answers too.
    m_choicesView->Hide();
    // Nothing is left below to tap while the payment is on its way, and the waiting sign stands in the hint's place.
    m_touchChoiceTips->SetActive(false);
    const std::string key = Keys::TakenAnswer(StoryHandler::Of(*this)->bookId, choice.name);
    if (!co_await PurchaseChoice(this, choice, key, m_offered)) {
        // False can also mean that the window went away during the payment, so this is checked
        // before anything is restored.
        if (!IsAlive()) co_return;
        m_touchChoiceTips->SetActive(true);
        // The answers are destroyed only after a successful purchase, so the same set can be shown
        // again.
        OpenAnswers();
        co_return;
    }
    m_choicesView->Owner().DestroyChildren();
    // Cleared together with the answers it describes, or old entries would be passed along with
    // the next purchase.
    m_offered.clear();
    // Before the jump, since the branch may open with answers of its own.
    m_inputfieldLabel->SetText("");
    // The hint then waits its full three seconds again in the branch.
    countTouchContinueTime = 0;
    countDownTouchContinueTimer = true;
    StoryHandler::Of(*this)->JumpPastMarker("@Choice", choice.name);
}

void UIMessenger::PlaySoundEffect() {
    App::AudioManager::instance->Play("adorable");
}

void UIMessenger::HideTouchHint() {
    m_touchToContinue->SetActive(false);
    // Without the reset a count that had reached the limit would bring the hint back on the next
    // update.
    countTouchContinueTime = 0;
}

}  // namespace Tandrel::Story
