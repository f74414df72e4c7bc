#pragma once

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"

namespace Tandrel {
class InputField;
class Text;
}  // namespace Tandrel

namespace Tandrel::Story {

/// Asks the reader for the heroine's name, suggesting one, and stores it for the book.
class UIEnterName : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;

    void EnableUIEnterNameCanvas(bool stat) const { uiEnterNameCanvas->SetActive(stat); }
    /// Ends once the canvas is hidden.
    Task<> WaitForConfirmation();

    void OnConfirmButtonPressed();
    void ButtonRandomizeName();
    void ShowInputKeyboard() const;
    /// For the field's changes, of which the window needs none: a name is checked when it is confirmed.
    void CheckingInputKey(const std::string&) {}

    static inline Ref<UIEnterName> instance;

private:
    Routine IncorrectInputToast();

    Ref<InputField> m_inputfield;
    Ref<Text> m_inputfieldPlaceHolder;
    Ref<Object> uiEnterNameCanvas;
    Ref<Object> incorrectInputToast;
    std::string defaultPlayerName;
    bool isToastRuning = false;
};

}  // namespace Tandrel::Story
