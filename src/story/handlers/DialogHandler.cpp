/*
 * Sorts what the story produces to the window that shows it. Plain lines come straight from
 * StoryHandler, while options and styles arrive through the events of ChoiceHandler and
 * CharacterStyleHandler. For lines and options dialogType, which is set from outside, decides
 * between the chat and the ordinary windows. After a line has been handed over, this code does not
 * advance the story itself.
 */
#include "story/handlers/DialogHandler.h"

#include "core/app/MultiLanguageManager.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"
#include "story/handlers/CharacterStyleHandler.h"
#include "story/handlers/ChoiceHandler.h"
#include "story/ui/UICharDialogWindow.h"
#include "story/ui/UICharacterStyleWindow.h"
#include "story/ui/UIChoiceWindow.h"
#include "story/ui/UIMessenger.h"
#include "story/ui/UINarratorDialogWindow.h"

namespace Tandrel::Story {

std::string DialogHandler::ContactName(const std::string& name) {
    return EqualsIgnoreCase(name, "unknown")
               ? App::MultiLanguageManager::Translate("Gameplay_Contact_Unknown", "Unknown Number")
               : name;
}

void DialogHandler::OnCreate() {
    StoryHandler::Subscribe(this, &DialogHandler::OnPlotExecute);
    ChoiceHandler::Instance()->onChoiceCreated.Add(this, &DialogHandler::OnChoiceCreated);
    ChoiceHandler::Instance()->onChooseChoice.Add(this, &DialogHandler::OnChooseChoice);
    CharacterStyleHandler::Instance()->onStyleCreated.Add(this, &DialogHandler::OnStyleCreated);
}

void DialogHandler::OnPlotExecute(const Plot& plot) {
    if (plot.IsCommand()) return;
    try {
        Route(plot);
    } catch (const std::exception& error) {
        // A line that cannot be routed is logged and passed over; without the Advance the story
        // would stand still on it.
        Log::Error("Skip plot [{}]. Caused by: {}", plot.id, error.what());
        StoryHandler::Advance(*this);
    }
}

void DialogHandler::Route(const Plot& plot) const {
    // The windows go on in tasks of their own, whose errors would not come back here.
    if (!plot.Line) throw std::runtime_error("it has no Line");
    // Asked before the mode, so narration keeps its own window even in the middle of a chat.
    const bool isNarrator = plot.IsActor("narrator");
    if (isNarrator) {
        UINarratorDialogWindow::Instance()->OnDialogExecute(plot);
    } else if (IsInMessenger()) {
        UIMessenger::Existing()->Send(plot);
    } else {
        UICharDialogWindow::Instance()->OnDialogExecute(plot);
    }
    // Follows every routed line, chat lines included, so the options sit where the latest speaker
    // needs them.
    UIChoiceWindow::Instance()->AlignChoiceBox(isNarrator);
}

void DialogHandler::OnChoiceCreated(const Choice& choice) {
    if (IsInMessenger()) return UIMessenger::Existing()->OnChoiceCreated(choice);
    UIChoiceWindow::Instance()->OnChoiceCreated(choice);
}

void DialogHandler::OnChooseChoice(const Plot& plot) {
    // The chat shows its options without needing the plot, which only the ordinary window
    // receives.
    if (IsInMessenger()) return UIMessenger::Existing()->OnChooseChoice();
    UIChoiceWindow::Instance()->OnChooseChoice(plot);
}

void DialogHandler::OnStyleCreated(const CharacterStyle& style) {
    UICharacterStyleWindow::Instance()->OnStyleCreated(style);
}

}  // namespace Tandrel::Story
