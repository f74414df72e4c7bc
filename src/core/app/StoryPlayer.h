#pragma once

#include <string>

namespace Tandrel::App {

/// What the core services need of the chapter screen's story player, a component that derives from this too.
class StoryPlayer {
public:
    /// The story player of the current screen or null, for use on the spot. None is made.
    static StoryPlayer* Find();

    /// These store the current line, and the line before it, as the one that the chapter has reached.
    virtual void SaveRecordPlotID(int chapterID) = 0;
    virtual void SaveRecordMessagePlotID(int chapterID) = 0;

    /// The book being played, and the position of the current line in its script.
    std::string bookId;
    int plotIndex = 0;

protected:
    ~StoryPlayer() = default;
};

}  // namespace Tandrel::App
