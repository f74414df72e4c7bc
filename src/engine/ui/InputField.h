#pragma once

#include <string>
#include <string_view>

#include "engine/runtime/Event.h"
#include "engine/ui/PointerHandler.h"

namespace Tandrel {

class Text;

/// A line that the player types, shown by the text of its own object. As on a phone, a tap gives it the keyboard;
/// while it has it, the end of a long line shows, where the caret is.
class InputField : public PointerHandler {
public:
    /// The field that has the keyboard, or none.
    static Ref<InputField> Focused();

    void BindFields(Binder& binder) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnHide() override { Deactivate(); }

    const std::string& GetText() const { return m_text; }
    /// Drops control characters, and what is past the limit.
    void SetText(std::string_view text);

    void Activate();
    void Deactivate();
    void Type(std::string_view text);
    void PressKey(std::string_view name);

    bool TakesPresses() const override { return true; }
    void OnPointerClick(const PointerEvent&) override;

    Event<std::string> onValueChanged;
    /// The player pressed Return.
    Event<> onSubmit;
    int characterLimit = 64;

private:
    void ShowText();

    std::string m_text;
    Ref<Object> m_placeholder;
    double m_lastEditTime = 0;
    /// What the shown text was fitted to: the field's focus, and its size.
    bool m_showsTail = false;
    Vec2 m_tailRoom{};
};

}  // namespace Tandrel
