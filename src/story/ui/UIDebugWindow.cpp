/*
 * Adds a text row for each message it is given, shows the pop-up, and passes a tap on its button
 * on through onClicked.
 */
#include "story/ui/UIDebugWindow.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"

namespace Tandrel::Story {

void UIDebugWindow::BindFields(Binder& binder) {
    binder.Field("m_list", m_list);
    binder.Field("m_prefab", m_prefab);
    binder.Field("m_button", m_button);
}

void UIDebugWindow::OnCreate() {
    m_button->onClick.Add(this, &UIDebugWindow::OnClick);
}

void UIDebugWindow::Set(const std::vector<std::string>& messages) const {
    for (const std::string& message : messages) m_prefab.Instantiate<Text>(m_list.Get())->SetText(message);
    // An empty list still shows the pop-up, with no new rows.
    GetComponent<Popup>()->Show();
}

}  // namespace Tandrel::Story
