/*
 * Runs the screen of a phone call through ringing, answering and talking. Dials and
 * ReceiveCallFrom both go through Ring, which resets the screen and shows the answer button;
 * pressing that swaps the ringing for a running clock and advances the story. The status label is
 * shared by the call's state, the clock and the notice of an ended call, so the order in which
 * they write to it matters.
 */
#include "story/ui/UIPhoneCall.h"

#include "core/app/MultiLanguageManager.h"
#include "engine/graphics/Animator.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "story/player/StoryHandler.h"

namespace Tandrel::Story {
namespace {

using App::MultiLanguageManager;

constexpr float kUnansweredSeconds = 3;
constexpr int kSecondsPerMinute = 60;

}  // namespace

void UIPhoneCall::BindFields(Binder& binder) {
    binder.Field("m_targetProfilePic", m_targetProfilePic);
    binder.Field("m_targetName", m_targetName);
    binder.Field("m_callStatus", m_callStatus);
    binder.Field("m_acceptLabel", m_acceptLabel);
    binder.Field("accept_Description", accept_Description);
    binder.Field("m_answerButton", m_answerButton);
    binder.Field("phoneCall_effectAni", phoneCall_effectAni);
}

void UIPhoneCall::OnCreate() {
    m_answerButton->onClick.Add(this, &UIPhoneCall::OnAnswerButtonClicked);
}

void UIPhoneCall::ChangeProfilePic(SpritePtr sprite) const {
    m_targetProfilePic->SetSprite(std::move(sprite));
}

Task<> UIPhoneCall::Dials(std::string characterName, float pickUpTime) {
    Ring(std::move(characterName), MultiLanguageManager::Translate("Gameplay_PhoneCall_Status_isOnline", "is online"),
         MultiLanguageManager::Translate("Gameplay_PhoneCall_Desc_Call", "Call"));
    // Remembered before the wait, since Ring raises the count for every new call.
    const int call = m_callCount;
    const bool isUnanswered = pickUpTime == 0;
    co_await RealSeconds(isUnanswered ? kUnansweredSeconds : pickUpTime);
    // Only an unanswered call goes on to the notice, and only while it is the latest: if call 4
    // began during the 3 seconds of call 3, the label belongs to call 4.
    if (!isUnanswered || !IsAlive() || call != m_callCount) co_return;
    m_callStatus->SetText(MultiLanguageManager::Translate("Gameplay_PhoneCall_Status_callEnded", "call ended"));
}

void UIPhoneCall::ReceiveCallFrom(std::string characterName) {
    Ring(std::move(characterName),
         MultiLanguageManager::Translate("Gameplay_PhoneCall_Status_incomingCall", "incoming call..."),
         MultiLanguageManager::Translate("Gameplay_PhoneCall_Desc_Accept", "Accept"));
}

void UIPhoneCall::Ring(std::string characterName, std::string status, std::string caption) {
    ++m_callCount;
    // Stopped before the new status is written, or the clock of the last call would overwrite it
    // within a second or so.
    m_accumulateCallTime.Stop();
    m_callStatus->SetText(std::move(status));
    accept_Description->SetText(std::move(caption));
    m_targetName->SetText(std::move(characterName));
    SetRinging(true);
}

void UIPhoneCall::SetRinging(bool isRinging) const {
    m_answerButton->SetActive(isRinging);
    m_acceptLabel->SetActive(isRinging);
    phoneCall_effectAni->SetActive(isRinging);
}

void UIPhoneCall::OnAnswerButtonClicked() {
    SetRinging(false);
    m_accumulateCallTime = Start(AccumulateCallTime());
    StoryHandler::Advance(*this);
}

Routine UIPhoneCall::AccumulateCallTime() {
    for (m_callTime = 0;; ++m_callTime) {
        // 75 seconds show as 01:15. Minutes are not carried into hours, so 3600 seconds show as
        // 60:00.
        m_callStatus->SetText(
            fmt::format("{:02}:{:02}", m_callTime / kSecondsPerMinute, m_callTime % kSecondsPerMinute));
        co_await Seconds(1);
    }
}

}  // namespace Tandrel::Story
