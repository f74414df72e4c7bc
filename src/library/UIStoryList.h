#pragma once

#include <optional>

#include "core/content/Collections.h"
#include "library/UICollection.h"

namespace Tandrel::Library {

/// The story selector: offers a chapter's newest story, and opens the chapter screen with it. The book details keep a
/// hidden one for as long as they are open.
class UIStoryList : public UICollection<Content::StoryList, Content::Story> {
public:
    /// A selector in a pop-up that is not yet shown.
    static Ref<UIStoryList> Create(const std::string& bookId, int chapter);
    /// Puts a chapter into the reading context, where the story player looks for it.
    static void MakeCurrent(const std::string& bookId, int chapter, int chapterCount);

    void BindFields(Binder& binder) override;

    /// The options are the book's id, as a `std::string`, and the chapter.
    void Init(const Options& param) override;
    Task<> Fetch(Populates populates) override;
    /// Waits for the fetch, and tries once more when that brought no story. A built-in book always has one.
    Task<bool> HasStory();
    /// Starts the chapter with the row's story, or with the first row's.
    void OnClick(Ref<Row> target) override;

private:
    void CreateDateLabel(const Content::Story& story);
    Task<> AwaitFetch();

    std::string m_bookId;
    int m_chapterIndex = 0;
    Template m_datePrefab;
    /// The day of the last date label.
    std::string m_newDate;
    std::optional<Task<>> m_fetch;
};

}  // namespace Tandrel::Library
