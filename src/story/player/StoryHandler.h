#pragma once

#include <memory>
#include <source_location>
#include <string>
#include <string_view>

#include "core/app/StoryPlayer.h"
#include "core/utility/SceneSingleton.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"
#include "story/player/ResumePoint.h"
#include "story/player/Script.h"

namespace Tandrel::Content {
class Story;
}

namespace Tandrel::Story {

/// The story player. It starts a chapter, owns the position in its script, and announces each line to every handler and
/// window; the one whose line it is moves the story on. It lives with the chapter screen. See docs/story-player.md.
class StoryHandler : public SceneSingleton<StoryHandler>, public App::StoryPlayer {
public:
    using Caller = std::source_location;

    /// Has a handler told of every line, in the order in which the screen creates the handlers.
    template <class Handler, class Function>
    static void Subscribe(Handler* handler, Function onPlot) {
        if (const Ref<StoryHandler> story = Existing()) story->onPlotExecute.Add(handler, onPlot);
    }

    /// The story player of a handler's or a window's own chapter, or none once that chapter's screen is gone. Whatever
    /// has waited goes through these two, since `Instance` would by then make a story player, or find the next
    /// chapter's.
    static Ref<StoryHandler> Of(const Component& part);
    static void Advance(const Component& part, Caller caller = Caller::current());

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;

    /// The only way into a chapter, which is the current one of the reading context.
    Fire StartStory(std::string book, std::shared_ptr<Content::Story> story);

    /// Moves by that many lines and executes the line there.
    void NextPlot(int plots, Caller caller = Caller::current());
    void JumpTo(int plotId, Caller caller = Caller::current());
    /// Goes on after the "@tag" line with that label. Throws when there is none.
    void JumpPastTag(std::string_view label, Caller caller = Caller::current());
    /// Goes on after the marker of a taken option. Without a marker, that is logged and the story moves on.
    void JumpPastMarker(std::string_view actor, std::string_view name, int startFrom = 0,
                        Caller caller = Caller::current());

    /// These execute nothing: the next advance does.
    void JumpToStay(int plotId);
    void JumpStory(int plot) { JumpToStay(plot); }
    void SkipStory();

    /// Each of these is null when there is no such line.
    const Plot* FindPlot(std::string_view actor, std::string_view line, int startFrom) const;
    const Plot* currentPlot() const { return m_script.At(plotIndex); }
    /// The current line too, as long as another follows it.
    const Plot* nextPlot() const { return plotIndex < m_script.Size() - 1 ? currentPlot() : nullptr; }
    /// The line that was executed last and that nobody has advanced yet, wherever a debug control has put the position.
    const Plot* WaitingPlot() const { return m_waitingPlot; }
    bool IsWaitingOn(int plotId) const { return m_waitingPlot && m_waitingPlot->id == plotId; }

    bool IsBuiltIn() const;
    /// The name that the reader has given the heroine of this book, and a text with it in place of "@Player".
    std::string PlayerName() const;
    std::string WithPlayerName(std::string_view text) const;

    void SaveRecordPlotID(int chapterID) override { SaveLine(chapterID, plotIndex); }
    void SaveRecordMessagePlotID(int chapterID) override { SaveLine(chapterID, plotIndex - 1); }

    Event<Plot> onPlotExecute;

private:
    Task<> PrepareChapter();
    void RegisterPlots();
    void RegisterPlot(const Plot& plot) const;
    Fire DownloadAssets();
    Task<> DownloadBundles();
    template <class T>
    Task<T> DoAsyncTask(Task<T> operation, std::string_view message);
    void OfferRetry(const std::exception& error) const;
    void RetryStart();
    Fire LoadCharacterRecord();
    Fire LoadBackgoundRecord(int num);

    Fire FirstNextPlot(int plots);
    bool Move(int plots);
    void Execute(Caller caller);
    Routine IEResumeChain(Caller caller);
    void OnPlotExecute(const Plot& plot);
    void ExecuteStoryCommand(const Plot& plot);
    Fire AskForName();
    void SaveLine(int chapterID, int line) const;

    std::shared_ptr<Content::Story> m_story;
    Script m_script;
    ResumePoint m_resumePoint;
    Ref<Object> m_startFailedPopup;
    bool m_hasStarted = false;
    const Plot* m_waitingPlot = nullptr;
    bool m_hasRunOut = false;
    /// How many lines are being executed inside one another, and whether the next was put off for that.
    int m_depth = 0;
    bool m_isLinePutOff = false;
    RoutineHandle m_chainResumer;
};

}  // namespace Tandrel::Story
