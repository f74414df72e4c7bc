/*
 * Binds two labels and fills each on its own, so the caller has to assign both description and
 * author for the note to be complete.
 */
#include "story/ui/UIPopupWriterSpeech.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/Text.h"

namespace Tandrel::Story {

void UIPopupWriterSpeech::BindFields(Binder& binder) {
    binder.Field("infoText", infoText);
    binder.Field("authorText", authorText);
}

void UIPopupWriterSpeech::AssignBookInfo(std::string info) const {
    infoText->SetText(std::move(info));
}

void UIPopupWriterSpeech::AssignBookAuthor(std::string author) const {
    authorText->SetText(std::move(author));
}

}  // namespace Tandrel::Story
