/*
 * Switches the story into chat mode and back. Open and Close set DialogHandler's mode, tell
 * SystemController and then show or hide the window, which m_messenger holds in between. Execute
 * awaits them, so the story advances only after the window's Show or Hide is done.
 */
#include "story/handlers/MessengerHandler.h"

#include "core/app/SystemController.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Popup.h"
#include "story/handlers/DialogHandler.h"
#include "story/ui/UIMessenger.h"

namespace Tandrel::Story {

void MessengerHandler::BindFields(Binder& binder) {
    binder.Field("messengerLayer", m_messengerLayer);
}

void MessengerHandler::OnCreate() {
    StoryHandler::Subscribe(this, &MessengerHandler::OnPlotExecute);
}

void MessengerHandler::OnPlotExecute(const Plot& plot) {
    if (plot.Actor && plot.IsActor("@messenger")) Execute(plot);
}

Fire MessengerHandler::Execute(Plot plot) {
    // "texts Anna" opens a chat with "Anna". A verb other than "texts" and "ends" does nothing but
    // advance.
    if (plot.Verb() == "texts") co_await Open(ReplaceAll(plot.Text(), "texts ", ""));
    if (plot.Verb() == "ends") co_await Close(plot.id);
    StoryHandler::Advance(*this);
}

Task<> MessengerHandler::Open(std::string name) {
    DialogHandler::Instance()->dialogType = DialogHandler::DialogType::MESSENGER;
    App::SystemController::instance->ReadyMessageStateAndSaveRecord();
    // A second "texts" without an "ends" between them reuses the open window.
    if (!m_messenger) {
        m_messenger = Popup::Get("UIPopupMessenger")->GetComponent<UIMessenger>();
        m_messenger->Owner().SetParent(*m_messengerLayer);
    }
    co_await m_messenger->Show(DialogHandler::ContactName(name));
}

Task<> MessengerHandler::Close(int plotId) {
    // Reset before the check below, so that later lines go to the ordinary windows even when there
    // is no chat to hide.
    DialogHandler::Instance()->dialogType = DialogHandler::DialogType::NORMAL;
    App::SystemController::instance->ExitMessageState();
    if (!m_messenger) {
        // A chapter that was left just after its chat resumes here.
        Log::Warning("Plot[{}]: there is no messenger scene to end", plotId);
        co_return;
    }
    co_await m_messenger->Hide();
    // Forgotten once hidden, so the next Open asks for the pop-up anew.
    m_messenger = nullptr;
}

}  // namespace Tandrel::Story
