/*
 * Shows a chapter's title in a row and keeps the chapter as the document that a tap leads back to.
 */
#include "library/UIChapter.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/Text.h"

namespace Tandrel::Library {

void UIChapter::BindFields(Binder& binder) {
    binder.Field("m_chapterTitle", m_chapterTitle);
}

void UIChapter::Init(DocumentPtr chapter) {
    // Copied, not moved, since the title is read through the same pointer next.
    UIDocument::Init(chapter);
    m_chapterTitle->SetText(chapter->title);
}

}  // namespace Tandrel::Library
