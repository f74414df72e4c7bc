#pragma once

#include "story/handlers/TextBoxHandler.h"

namespace Tandrel {
class Text;
}

namespace Tandrel::Story {

/// The voice in an earpiece of a "@headphonebox" line. The box has one face for the heroine and one for the others.
class HeadPhoneTextBoxHandler : public TextBoxHandler {
public:
    HeadPhoneTextBoxHandler() : TextBoxHandler("@headphonebox", "HeadPhoneTextBox") {}

    void BindFields(Binder& binder) override;
    void EnableHeadphoneTextBox(bool stat) const { headphoneTextBox->SetActive(stat); }

private:
    void SetBoxShown(bool stat) const override { EnableHeadphoneTextBox(stat); }
    void Fill(const std::string& speaker, std::string text) const override;

    Ref<Object> headphoneTextBox;
    Ref<Object> playerBox;
    Ref<Text> playerBoxContent;
    Ref<Object> npcBox;
    Ref<Text> npcBoxContent;
};

}  // namespace Tandrel::Story
