#pragma once

#include <optional>

#include "engine/graphics/Sprite.h"
#include "engine/runtime/Component.h"

namespace Tandrel {
class Button;
class Image;
class Text;
}  // namespace Tandrel

namespace Tandrel::Library {

/// Lets the reader choose between restarting the current chapter and the whole book, and asks once more before it does.
class UIPopupRestartBook : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnFirstFrame() override;
    void OnHide() override;

private:
    enum class Restart { Book, Chapter };

    void OnClick_RestartBookBtn();
    void OnClick_RestartChapterBtn();
    void OnClick_ConfirmYesBtn() const;
    void SetChoice(std::optional<Restart> choice);

    Ref<Object> m_resetChooiceObj;
    Ref<Object> m_resetConfirmObj;
    std::optional<Restart> m_choice;
    Ref<Button> m_restartBookBtn;
    Ref<Button> m_restartChapterBtn;
    Ref<Button> m_confirmYesBtn;
    Ref<Text> m_confirmTitle;
    Ref<Text> m_confirmDesc;
    Ref<Image> m_restartIcon;
    SpritePtr m_restartBookImg;
    SpritePtr m_restartChapterImg;
};

}  // namespace Tandrel::Library
