/*
 * Makes the chapter collection of one book, and hands the picked chapter to the listeners before
 * the pop-up hides.
 */
#include "library/UIChapterList.h"

#include "core/app/Config.h"
#include "engine/ui/Popup.h"

namespace Tandrel::Library {

void UIChapterList::Init(const Options& options) {
    UICollection::Init(options);
    // Throws when the option is absent or holds another type; a string literal does not count as a
    // `std::string`.
    const auto bookId = std::any_cast<std::string>(options.at(0));
    m_collection = std::make_shared<Content::ChapterList>(bookId, App::Config::ServerUrl());
    if (m_fetchOnAwake) Fetch({});
}

void UIChapterList::OnClick(Ref<Row> target) {
    m_canvasGroup->SetVisible(false);
    onSelectChapter(target->document());
    GetComponent<Popup>()->Hide();
}

}  // namespace Tandrel::Library
