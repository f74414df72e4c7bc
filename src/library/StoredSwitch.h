#pragma once

#include <string_view>

#include "engine/runtime/Ref.h"

namespace Tandrel {
class Binder;
class Button;
}  // namespace Tandrel

namespace Tandrel::Library {

/// A setting among the preferences, shown as a pair of buttons: one that switches it on, visible while it is off, and
/// one the other way round. It is a field of a settings page.
class StoredSwitch {
public:
    /// `key` is a constant that outlives the switch.
    explicit StoredSwitch(std::string_view key) : m_key(key) {}

    void BindFields(Binder& binder, std::string_view enableField, std::string_view disableField);

    /// Shows what is stored. A missing key leaves the buttons as they are.
    void Refresh() const;
    void Set(bool isOn) const;

    Ref<Button> enableBtn;
    Ref<Button> disableBtn;

private:
    std::string_view m_key;
};

}  // namespace Tandrel::Library
