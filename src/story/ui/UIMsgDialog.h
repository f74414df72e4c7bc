#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"
#include "story/player/Script.h"

namespace Tandrel {
class Image;
class ScrollView;
class Text;
}  // namespace Tandrel

namespace Tandrel::Story {

class UIJumpEffect;

/// One bubble of a chat. The partner's shows them typing first, for longer the longer the message is. It lives as long
/// as the chat.
class UIMsgDialog : public Component {
public:
    void BindFields(Binder& binder) override;

    Fire Set(Plot plot, Ref<ScrollView> chatroom);
    /// Cuts the typing short, or else the writing.
    void Skip();
    bool isFinished() const { return m_isFinished; }

private:
    Task<> WaitForTyping();
    Routine Write(std::string text);
    void FinishTyping();
    void ShowInChat(std::string text) const;

    bool _isPlayer = false;
    bool m_isFinished = false;
    Ref<Image> m_profilePicImage;
    Ref<Text> m_msgLabel;
    std::vector<Ref<UIJumpEffect>> m_jumpEffects;
    Ref<ScrollView> m_chatRoom;
    RoutineHandle m_writing;
    bool m_isTypingSkipped = false;
    std::string m_line;
};

}  // namespace Tandrel::Story
