/*
 * Supplies the two-faced box that TextBoxHandler switches and fills; each Fill leaves exactly one
 * face active.
 */
#include "story/handlers/HeadPhoneTextBoxHandler.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/Text.h"

namespace Tandrel::Story {

void HeadPhoneTextBoxHandler::BindFields(Binder& binder) {
    TextBoxHandler::BindFields(binder);
    binder.Field("headphoneTextBox", headphoneTextBox);
    binder.Field("playerBox", playerBox);
    binder.Field("playerBoxContent", playerBoxContent);
    binder.Field("npcBox", npcBox);
    binder.Field("npcBoxContent", npcBoxContent);
}

void HeadPhoneTextBoxHandler::Fill(const std::string& speaker, std::string text) const {
    // Whoever is not kPlayer gets the other face. Only the face being shown is written to, so the
    // hidden one keeps its old text.
    const bool isPlayer = speaker == kPlayer;
    playerBox->SetActive(isPlayer);
    npcBox->SetActive(!isPlayer);
    (isPlayer ? playerBoxContent : npcBoxContent)->SetText(std::move(text));
}

}  // namespace Tandrel::Story
