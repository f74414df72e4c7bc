/*
 * Takes the reader through two steps, a choice and a confirmation, with `m_choice` holding the
 * state between them. The two restart buttons prepare the confirmation and store the choice, and
 * the yes button acts on it. `SetChoice` is the one place that changes the state, so the visible
 * panel agrees with it.
 */
#include "library/UIPopupRestartBook.h"

#include "core/app/MultiLanguageManager.h"
#include "core/app/SystemController.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandrel::Library {

using App::MultiLanguageManager;

void UIPopupRestartBook::BindFields(Binder& binder) {
    binder.Field("resetChooiceObj", m_resetChooiceObj);
    binder.Field("resetConfirmObj", m_resetConfirmObj);
    binder.Field("restartBookBtn", m_restartBookBtn);
    binder.Field("restartChapterBtn", m_restartChapterBtn);
    binder.Field("confirmYesBtn", m_confirmYesBtn);
    binder.Field("confirmTitle", m_confirmTitle);
    binder.Field("confirmDesc", m_confirmDesc);
    binder.Field("restartIcon", m_restartIcon);
    binder.Field("restartBookImg", m_restartBookImg);
    binder.Field("restartChapterImg", m_restartChapterImg);
}

void UIPopupRestartBook::OnFirstFrame() {
    m_restartBookBtn->onClick.Add(this, &UIPopupRestartBook::OnClick_RestartBookBtn);
    m_restartChapterBtn->onClick.Add(this, &UIPopupRestartBook::OnClick_RestartChapterBtn);
    m_confirmYesBtn->onClick.Add(this, &UIPopupRestartBook::OnClick_ConfirmYesBtn);
}

void UIPopupRestartBook::OnHide() {
    // Drops a choice left unconfirmed, so the next opening starts with the two options again.
    SetChoice(std::nullopt);
}

void UIPopupRestartBook::OnClick_RestartBookBtn() {
    m_confirmTitle->SetText(MultiLanguageManager::Translate("BK_RestartBK_Confirm_Title_Book", "Restart Whole Book"));
    m_confirmDesc->SetText(
        MultiLanguageManager::Translate("BK_RestartBK_Confirm_Desc_Book", "You will start from Chapter 1."));
    m_restartIcon->SetSprite(m_restartBookImg);
    // Comes last, so the title, description and icon are already right when the confirmation
    // appears.
    SetChoice(Restart::Book);
}

void UIPopupRestartBook::OnClick_RestartChapterBtn() {
    m_confirmTitle->SetText(MultiLanguageManager::Translate("BK_RestartBK_Confirm_Title_Ch", "Restart Chapter"));
    m_confirmDesc->SetText(
        MultiLanguageManager::Translate("BK_RestartBK_Confirm_Desc_Ch", "You will return to the chapter beginning."));
    m_restartIcon->SetSprite(m_restartChapterImg);
    SetChoice(Restart::Chapter);
}

void UIPopupRestartBook::OnClick_ConfirmYesBtn() const {
    const Ref<App::SystemController> context = App::SystemController::instance;
    // Without a system controller or a choice there is nothing to restart, so the click has no
    // effect.
    if (!context || !m_choice) return;
    m_choice == Restart::Book ? context->ClearRecordPlotID() : context->ResetRecordPlotID();
}

// No choice shows the options and any choice shows the confirmation, so one panel is active at a
// time. Passing `Restart::Chapter`, for example, hides the options and shows the confirmation.
void UIPopupRestartBook::SetChoice(std::optional<Restart> choice) {
    m_choice = choice;
    m_resetChooiceObj->SetActive(!choice);
    m_resetConfirmObj->SetActive(choice.has_value());
}

}  // namespace Tandrel::Library
