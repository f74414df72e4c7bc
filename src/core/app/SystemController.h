#pragma once

#include <string>
#include <vector>

#include "core/utility/PlacedService.h"

namespace Tandrel::App {

class StoryPlayer;

/// The reading context: the book that the player has opened and the chapter being read. It also decides when the
/// reading progress is saved and what a restart clears. It lives for the whole run.
class SystemController : public PlacedService<SystemController> {
public:
    void OnCreate() override;
    void OnPause() override { SaveRecord(); }
    void OnResume() override { SaveRecord(); }
    void OnQuit() override { SaveRecord(); }

    /// The details are a component that is also a `BookDetailsView`.
    void AssignUIBookDetails(Ref<Component> details) { uIBookDetails = std::move(details); }
    void AssignBookID(std::string id);
    void AssignChapterID(int chapter) { chapterID = chapter; }
    void AssignMaxChapterID(int chapterCount) { maxhapterID = chapterCount; }
    void AssignBookAuthor(std::string author) { book_author = std::move(author); }
    void AssignBookInfo(std::string desc) { book_desc = std::move(desc); }
    void AssignBookName(std::string name) { book_name = std::move(name); }
    void AssignBookHashtags(std::vector<std::string> hashtags) { book_hashtags = std::move(hashtags); }
    void ShouldShowBookDetails(bool stat) { ShowBackHomeBookDetails = stat; }

    const std::string& GetBookID() const { return bookID; }
    int GetChapterID() const;
    int GetMaxChapterID() const { return maxhapterID; }
    const std::string& GetBookAuthor() const { return book_author; }
    const std::string& GetBookInfo() const { return book_desc; }
    const std::string& GetBookName() const { return book_name; }
    /// The book as analytics events name it: a built-in one by its id, any other by its title.
    std::string GetReportedBookName() const;
    const std::vector<std::string>& GetBookHashtags() const { return book_hashtags; }
    Ref<Component> GetBookDetails() const { return uIBookDetails; }
    bool ReadShowBookDetails() const { return ShowBackHomeBookDetails; }

    /// The line that a chapter of the book has reached; 0 is its start.
    int GetRecordPlotID(int chapter) const;
    /// Restart the current chapter, and the whole book.
    void ResetRecordPlotID();
    void ClearRecordPlotID();
    void DebugAssignChapterID(int chapter);

    /// The chapter is finished: the book continues with the next one, and the home screen loads.
    void SaveGameRecordAndLoadScene();
    /// Saves the story player's line, unless the chapter is finished or a messenger scene is open.
    void SaveRecord() const;
    /// A messenger scene opens and closes. In between nothing is saved, so that it is resumed from its start.
    void ReadyMessageStateAndSaveRecord();
    void ExitMessageState();

    std::string bookID;
    /// Counted from 1.
    int chapterID = 0;
    /// The book's chapter count.
    int maxhapterID = 0;
    std::string book_author;
    std::string book_desc;
    std::string book_name;
    std::vector<std::string> book_hashtags;
    Ref<Component> uIBookDetails;
    /// Makes the home screen open the book's details again.
    bool ShowBackHomeBookDetails = false;

private:
    static StoryPlayer* PlayerInChapter();

    void OnScreenLoaded(int index);
    void SetMessageState(bool isMessage);
    void RefreshDetails(int number) const;

    bool m_doneStory = false;
    bool m_isMessage = false;
};

}  // namespace Tandrel::App
