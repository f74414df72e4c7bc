/*
 * Keeps an on/off setting as a number in the preferences and shows whichever button would change
 * it.
 */
#include "library/StoredSwitch.h"

#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"

namespace Tandrel::Library {

void StoredSwitch::BindFields(Binder& binder, std::string_view enableField, std::string_view disableField) {
    binder.Field(enableField, enableBtn);
    binder.Field(disableField, disableBtn);
}

void StoredSwitch::Refresh() const {
    if (!Preferences::HasKey(m_key)) return;
    // Anything above 0 counts as on.
    const bool isOn = Preferences::GetInt(m_key) > 0;
    enableBtn->SetActive(!isOn);
    disableBtn->SetActive(isOn);
}

void StoredSwitch::Set(bool isOn) const {
    // Stored first, because Refresh reads the value back.
    Preferences::SetInt(m_key, isOn ? 1 : 0);
    Refresh();
}

}  // namespace Tandrel::Library
