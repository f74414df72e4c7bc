#pragma once

#include "core/content/Collections.h"
#include "library/UICollection.h"

namespace Tandrel::Library {

/// A book's chapters to pick one from, in a pop-up that closes with the pick.
class UIChapterList : public UICollection<Content::ChapterList, Content::Chapter> {
public:
    /// The one option is the book's id, as a `std::string`.
    void Init(const Options& options) override;

    Event<std::shared_ptr<Content::Chapter>> onSelectChapter;

private:
    void OnClick(Ref<Row> target) override;
};

}  // namespace Tandrel::Library
