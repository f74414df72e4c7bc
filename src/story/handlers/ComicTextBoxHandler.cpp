/*
 * Gives TextBoxHandler the parts that differ for a caption: which object to switch, where the text
 * goes and how the stage is set.
 */
#include "story/handlers/ComicTextBoxHandler.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/Text.h"
#include "story/handlers/CharactersHandler.h"

namespace Tandrel::Story {

void ComicTextBoxHandler::BindFields(Binder& binder) {
    TextBoxHandler::BindFields(binder);
    binder.Field("comicTextBox", comicTextBox);
    binder.Field("content", content);
}

void ComicTextBoxHandler::Fill(const std::string&, std::string text) const {
    content->SetText(std::move(text));
}

Task<> ComicTextBoxHandler::SetStage(std::string speaker, std::string expression) const {
    // "None" counts as well, and the expression is then ignored. Any other speaker is staged as
    // the base class does it.
    if (EqualsIgnoreCase(speaker, "none")) return CharactersHandler::Instance()->HideCharacter();
    return TextBoxHandler::SetStage(std::move(speaker), std::move(expression));
}

}  // namespace Tandrel::Story
