/*
 * Keeps a line of typed text and shows as much of it as fits. Edits from `Type` and `PressKey`
 * pass through `SetText`, which filters them, stores the result and calls `ShowText`. One
 * file-wide `focused` names the field with the keyboard, so focusing one field takes it from
 * another, which notices in its next `OnUpdate`.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/runtime/Binder.h"
#include "engine/runtime/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tandrel {
namespace {

constexpr double kBlinkSeconds = 1;

Ref<InputField> focused;

}  // namespace

Ref<InputField> InputField::Focused() {
    return focused && focused->IsShown() && focused->IsInteractable() ? focused : nullptr;
}

void InputField::BindFields(Binder& binder) {
    binder.Field("characterLimit", characterLimit);
    binder.Field("onSubmit", onSubmit);
    m_placeholder = Owner().Find("placeholder");
}

void InputField::OnCreate() {
    GetComponent<Text>()->SetRich(false);
    ShowText();
}

void InputField::OnUpdate() {
    const Ref<RectTransform> rect = GetComponent<RectTransform>();
    const bool isFocused = focused.Get() == this;
    if (isFocused != m_showsTail || (isFocused && rect->Size() != m_tailRoom)) ShowText();
    // Lit for the first half of each second since the last edit: after 2.3 seconds the remainder
    // 0.3 is lit, after 2.7 it is dark.
    const bool isLit = std::fmod(Clock::RealTime() - m_lastEditTime, kBlinkSeconds) < kBlinkSeconds / 2;
    GetComponent<Text>()->showsCaret = isLit && isFocused;
}

void InputField::SetText(std::string_view text) {
    std::vector<std::string> characters = Characters(text);
    // Without the cast, bytes from 128 up would be negative where `char` is signed, and accented
    // letters would be dropped as control characters.
    std::erase_if(characters,
                  [](const std::string& character) { return static_cast<unsigned char>(character[0]) < ' '; });
    if (characterLimit > 0 && std::ssize(characters) > characterLimit) characters.resize(characterLimit);
    const std::string accepted = Join(characters, "");
    // Typing into a full field ends here: with a limit of 4, "abcd" plus "e" is cut back to
    // "abcd", and no event is sent.
    if (accepted == m_text) return;
    m_text = accepted;
    m_lastEditTime = Clock::RealTime();
    ShowText();
    onValueChanged(accepted);
}

void InputField::ShowText() {
    const Ref<Text> text = GetComponent<Text>();
    text->SetText(m_text);
    // While the player types, the caret and the last letters stay in view: the letters that no longer fit leave
    // at the start, and come back as the text gets shorter.
    m_showsTail = focused.Get() == this;
    m_tailRoom = GetComponent<RectTransform>()->Size();
    if (m_showsTail) {
        const std::vector<std::string> characters = Characters(m_text);
        // With room for four letters, "abcdef" is tried as "bcdef" and then fits as "cdef";
        // `m_text` keeps the whole line.
        for (size_t dropped = 1; text->IsTruncated() && dropped <= characters.size(); ++dropped) {
            text->SetText(Join(std::span(characters).subspan(dropped), ""));
        }
    }
    if (m_placeholder) m_placeholder->SetActive(m_text.empty());
}

void InputField::Activate() {
    focused = this;
    m_lastEditTime = Clock::RealTime();
}

// Hiding a field calls this too, so it must not take the keyboard from another field.
void InputField::Deactivate() {
    if (focused.Get() == this) focused = nullptr;
}

void InputField::Type(std::string_view text) {
    SetText(m_text + std::string(text));
}

void InputField::PressKey(std::string_view name) {
    if (name == "Backspace" && !m_text.empty()) {
        SetText(m_text.substr(0, m_text.size() - Characters(m_text).back().size()));
    } else if (name == "Return" || name == "Keypad Enter") {
        onSubmit();
    } else if (name == "Escape") {
        Deactivate();
    }
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Activate();
}

}  // namespace Tandrel
