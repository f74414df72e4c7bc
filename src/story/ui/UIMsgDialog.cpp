/*
 * Fills a chat bubble in two stages, a pause that stands for typing and then the message itself.
 * Set prepares line and picture, waits through WaitForTyping for anyone but the player, and starts
 * Write, which ends in FinishTyping. Skip can cut in at either stage. Nothing here resets the
 * finished and skipped flags, so a bubble serves one message.
 */
#include "story/ui/UIMsgDialog.h"

#include <algorithm>

#include "engine/runtime/Binder.h"
#include "engine/runtime/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "story/handlers/GameAndEndHandler.h"
#include "story/handlers/IconHandler.h"
#include "story/ui/UIJumpEffect.h"

namespace Tandrel::Story {
namespace {

constexpr float kShortestTyping = 0.1f;
constexpr float kTypingPerCharacter = 0.025f;
constexpr double kWritingSeconds = 0.05;

}  // namespace

void UIMsgDialog::BindFields(Binder& binder) {
    binder.Field("_isPlayer", _isPlayer);
    binder.Field("m_profilePicImage", m_profilePicImage);
    binder.Field("m_msgLabel", m_msgLabel);
    binder.Field("m_jumpEffects", m_jumpEffects);
}

Fire UIMsgDialog::Set(Plot plot, Ref<ScrollView> chatroom) {
    m_chatRoom = chatroom;
    m_line = StoryHandler::Of(*this)->WithPlayerName(plot.Text());
    if (_isPlayer) {
        m_profilePicImage->SetActive(false);
    } else {
        m_profilePicImage->SetSprite(GameAndEndHandler::instance->iconHandler->icon);
    }
    if (plot.Speaker() != kPlayer) co_await WaitForTyping();
    // The bubble may have gone with its chat during the wait, so this comes before any further use
    // of its members.
    if (!IsAlive()) co_return;
    for (const Ref<UIJumpEffect>& effect : m_jumpEffects) effect->Stop();
    m_writing = Start(Write(m_line));
}

void UIMsgDialog::Skip() {
    // Ends the waiting loop at its next check. Set then goes on to the writing, which a second
    // call can stop.
    m_isTypingSkipped = true;
    if (!m_writing.IsRunning()) return;
    m_writing.Stop();
    FinishTyping();
}

Task<> UIMsgDialog::WaitForTyping() {
    // A message of 40 characters takes 40 * 0.025 = 1 second, and one of 4 or fewer the minimum of
    // 0.1.
    const float seconds = std::max(kShortestTyping, kTypingPerCharacter * static_cast<float>(CharacterCount(m_line)));
    ShowInChat("     ");
    for (float elapsed = 0; elapsed < seconds && !m_isTypingSkipped; elapsed += Clock::DeltaTime()) {
        co_await NextFrame();
    }
}

Routine UIMsgDialog::Write(std::string text) {
    ShowInChat(std::move(text));
    co_await Seconds(kWritingSeconds);
    FinishTyping();
}

void UIMsgDialog::FinishTyping() {
    ShowInChat(m_line);
    m_isFinished = true;
}

void UIMsgDialog::ShowInChat(std::string text) const {
    m_msgLabel->SetText(std::move(text));
    m_chatRoom->SetVerticalNormalizedPosition(0);
}

}  // namespace Tandrel::Story
