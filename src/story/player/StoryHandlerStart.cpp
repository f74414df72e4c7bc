// The half of the story player that starts a chapter: its script, its assets, and what the stage showed last.

#include "core/app/LoadingJob.h"
#include "core/app/PreferenceKeys.h"
#include "core/app/SystemController.h"
#include "core/content/Story.h"
#include "core/files/AddressDeleteManager.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/View.h"
#include "story/handlers/BackgroundHandler.h"
#include "story/handlers/BgmHandler.h"
#include "story/handlers/CharactersHandler.h"
#include "story/handlers/DebugWindow.h"
#include "story/handlers/GameAndEndHandler.h"
#include "story/handlers/IconHandler.h"
#include "story/handlers/RequisiteHandler.h"
#include "story/handlers/SfxHandler.h"
#include "story/handlers/VfxHandler.h"
#include "story/player/StoryHandler.h"
#include "story/player/StoryKeys.h"

namespace Tandrel::Story {
namespace {

constexpr float kStartProgress = 0.25f;

// Does nothing without a saved name or a handler. The name is taken by value because the coroutine
// may outlast the caller's string; `what` is only a view, so it must refer to text that lives as
// long, such as a literal.
template <class Handler>
Task<> Restore(Ref<Handler> handler, std::string_view what, std::string name) {
    if (name.empty() || !handler) co_return;
    Log::Info("Load {} : {}", what, name);
    co_await handler->ReadOldRecord(name);
}

// Absent fields are spelled out so that the line can still be shown: plot 7 with the actor Anna
// and no text ends in "Anna: MISSING".
std::string MissingFieldFault(const Plot& plot) {
    return fmt::format("Plot[{}]: Actor or Line is missing.\n<color=yellow><size=32>{}: {}</size></color>", plot.id,
                       plot.Actor.value_or("MISSING"), plot.Line.value_or("MISSING"));
}

}  // namespace

void StoryHandler::BindFields(Binder& binder) {
    binder.Field("startFailedPopup", m_startFailedPopup);
}

void StoryHandler::ListOperations(Operations& operations) {
    operations.Add("RetryStart", this, &StoryHandler::RetryStart);
}

void StoryHandler::OnCreate() {
    // This joins the two halves of a start. PrepareChapter ends by showing the debug window, and
    // the downloads begin only when that window raises this event.
    DebugWindow::Instance()->onFaultConfirmed.Add(this, &StoryHandler::DownloadAssets);
}

Fire StoryHandler::StartStory(std::string book, std::shared_ptr<Content::Story> story) {
    const App::LoadingJob job;
    job.Report(kStartProgress);
    bookId = std::move(book);
    // The script and the waiting plot point into the old story's lines, so both are cleared before
    // `m_story` is replaced, which may free those lines.
    m_script = {};
    m_waitingPlot = nullptr;
    m_story = std::move(story);
    try {
        co_await PrepareChapter();
    } catch (const std::exception& error) {
        OfferRetry(error);
    }
}

// Loads the script, numbers its lines and sets the position, but executes nothing. What it throws
// reaches StartStory, which offers a retry.
Task<> StoryHandler::PrepareChapter() {
    const int chapter = App::SystemController::instance->GetChapterID();
    const std::string key = App::Keys::PlotOfChapter(bookId, chapter);
    const bool isSaved = Preferences::HasKey(key);
    const int savedLine = Preferences::GetInt(key);
    const bool startsOver = isSaved && !ResumePoint::IsResumed(chapter, savedLine);
    Log::Warning("Check _chapterId : {}", chapter);
    if (isSaved) {
        Log::Info("Has BookPlot ID : {}------Number------ : {}", key, savedLine);
        Log::Info("storyhandler oooooooooooooooooooooooooooooooooooo CH ID{}", chapter);
    }

    // A chapter that starts over is loaded as chapter 0, whatever the current chapter is.
    if (m_story) co_await m_story->LoadPlots(bookId, startsOver ? 0 : chapter, !IsBuiltIn());
    // The screen may have closed during the load, so nothing of the chapter is touched before this
    // check.
    if (!IsAlive()) co_return;
    if (!m_story || !m_story->plots || m_story->plots->empty()) throw std::runtime_error("The chapter has no script");
    if (startsOver) Log::Info(">>>>>>>>>>玩故事未到達記錄線<<<<<<<<<<");
    if (!isSaved) Log::Info(">>>>>>>>>>第一次開故事玩<<<<<<<<<<");

    // Must come before the resume point is sought, since it fills `m_script` and gives the lines
    // the ids that the search relies on.
    RegisterPlots();
    m_resumePoint = ResumePoint::Find(m_script, chapter, savedLine);
    // This is the line itself, not the one before it, because the first advance moves by 0.
    plotIndex = m_resumePoint.line;
    DebugWindow::Instance()->Show();
}

void StoryHandler::RegisterPlots() {
    // The script only views the story's vector, so that vector must not grow or be replaced while
    // the script is in use.
    m_script = Script(*m_story->plots);
    int position = 0;
    for (Plot& plot : *m_story->plots) {
        // Ids become 0, 1, 2 and so on, whatever they held before, so that `id + 1` is the
        // position after a found line.
        plot.id = position++;
        try {
            RegisterPlot(plot);
        } catch (const std::exception& error) {
            // A faulty line is reported and the loop goes on, so one pass collects the faults of
            // the whole script. A missing field gets its own message in place of the error's text.
            const bool lacksField = !plot.Type || !plot.Actor || !plot.Line;
            DebugWindow::Instance()->Add(lacksField ? MissingFieldFault(plot)
                                                    : fmt::format("Plot[{}]: {}", plot.id, error.what()));
        }
    }
}

// Tells each handler which assets the script names, so this must have run for the whole script
// before DownloadBundles asks the handlers to fetch them. A spoken line registers its speaker and
// ends here; a command's asset is the last word of its text.
void StoryHandler::RegisterPlot(const Plot& plot) const {
    if (plot.IsType("dialog") && !plot.IsActor("narrator")) {
        return CharactersHandler::Instance()->Register(bookId, plot.Speaker());
    }
    if (plot.IsActor("@bgm")) BgmHandler::Instance()->Register(plot.LastWord());
    if (plot.IsActor("@sfx")) SfxHandler::Instance()->Register(plot.LastWord());
    if (plot.IsActor("@bg")) BackgroundHandler::Instance()->Register(bookId, plot.LastWord());
    if (plot.IsActor("@req")) RequisiteHandler::Instance()->Register(bookId, plot.LastWord());
    if (plot.IsActor("@icon")) IconHandler::Instance()->Register(bookId, plot.LastWord());
    if (plot.IsActor("@vfx")) VfxHandler::Instance()->Register(bookId, plot.LastWord());
}

// Holds a loading job while it checks the task once a frame. It waits at least one frame even for
// a finished task, so callers must check afterwards that the screen still exists.
template <class T>
Task<T> StoryHandler::DoAsyncTask(Task<T> operation, std::string_view) {
    const App::LoadingJob job;
    do {
        co_await NextFrame();
    } while (!operation.IsDone());
    co_return operation.Result();
}

// Fetches the assets, brings back the look and the scene where the resume point asks for it, and
// then runs the first line. A built-in book skips the download. A failed download leads to the
// retry popup before anything is restored.
Fire StoryHandler::DownloadAssets() {
    try {
        if (!IsBuiltIn()) co_await DownloadBundles();
        if (!IsAlive()) co_return;
        // Any sooner, a failed download would leave the heroine with a stand-in's figure even after a retry.
        if (m_resumePoint.restoresLook) LoadCharacterRecord();
        // Neither restore is awaited here. The 1 selects the last background rather than the
        // chapter's first.
        if (m_resumePoint.restoresScene) LoadBackgoundRecord(1);
        // Moving by 0 executes the resumed line itself; a 1 would skip it.
        FirstNextPlot(0);
    } catch (const std::exception& error) {
        OfferRetry(error);
    }
}

Task<> StoryHandler::DownloadBundles() {
    const std::int64_t size =
        co_await DoAsyncTask(CharactersHandler::Instance()->GetDownloadSize(), "Getting download size");
    if (!IsAlive()) co_return;
    Log::Warning("The total download size is {}", size);

    const Ref<Files::AddressDeleteManager> records = Files::AddressDeleteManager::instance;
    // The new record is opened before the downloads, and saved only once all of them are done. If
    // the wait throws, the two calls after it do not run, so the old records are not cleared for
    // an incomplete set.
    records->AddNewAddressBookStore();
    co_await WhenAll<void>({CharactersHandler::Instance()->DownloadAssets(),
                            BackgroundHandler::Instance()->DownloadAssets(),
                            RequisiteHandler::Instance()->DownloadAssets(), IconHandler::Instance()->DownloadAssets(),
                            VfxHandler::Instance()->DownloadAssets(), BgmHandler::Instance()->DownloadAssets(),
                            SfxHandler::Instance()->DownloadAssets()});
    records->SaveAddressRecordData();
    records->ClearOldAddressRecordData();
}

// Without a bound popup the failure is only logged.
void StoryHandler::OfferRetry(const std::exception& error) const {
    Log::Error("The chapter could not be started: {}", error.what());
    if (m_startFailedPopup) View::SetShown(*m_startFailedPopup, true);
}

void StoryHandler::RetryStart() {
    View::SetShown(*m_startFailedPopup, false);
    // Runs the whole start again, script and faults included, with the same book and story. Both
    // are passed as copies, so StartStory can reset its fields without losing them.
    StartStory(bookId, m_story);
}

Fire StoryHandler::LoadCharacterRecord() {
    const Ref<CharactersHandler> characters = CharactersHandler::Instance();
    const Ref<IconHandler> icons = GameAndEndHandler::instance->iconHandler;
    // Read before the loading below, which may set the player character and so hide whether it was
    // on stage.
    const bool wasOnStage = characters->playerCharacter != nullptr;
    co_await characters->LoadRecordCharacter(std::string(kPlayer));
    const auto player = characters->playerCharacter;
    // Loaded once and worn by both the player and the second character.
    const CharactersHandler::Look look = characters->LoadLook(Log::Level::Info);
    if (player) co_await characters->Dress(player, look);
    // A character loaded only to be dressed is hidden again, so that it does not appear before the
    // script brings it on.
    if (!wasOnStage) co_await characters->SuperHideCharacter(player);

    for (const std::string& key : {Keys::IconPlayer(bookId), Keys::Icon(bookId)}) {
        if (const std::string name = Preferences::GetString(key); !name.empty()) co_await icons->LoadIconImage(name);
    }

    const std::string otherKey = Keys::PlayerOtherName(App::SystemController::instance->bookID);
    // Without a saved second character, the work ends here.
    if (!Preferences::HasKey(otherKey)) co_return;
    const std::string otherName = Preferences::GetString(otherKey);
    co_await characters->LoadRecordCharacter(otherName);
    const auto other = co_await characters->GetAnyCharacter(otherName);
    // The player's earlier presence decides for this character too.
    if (!wasOnStage) co_await characters->SuperHideCharacter(other);
    if (other) co_await characters->Dress(other, look);
}

Fire StoryHandler::LoadBackgoundRecord(int num) {
    // Music and effects are looked up before the first wait, so the same handlers are used even if
    // the screen changes meanwhile.
    const Ref<BgmHandler> music = BgmHandler::Instance();
    const Ref<VfxHandler> effects = VfxHandler::Instance();
    std::string background = Preferences::GetString(Keys::StoryBG(bookId));
    // For zero or less the chapter's first background wins over the last one shown. If none is
    // saved, the last one is stored as the first, so later calls of this kind find it.
    if (num <= 0) {
        const std::string first = Preferences::GetString(Keys::StartStoryBG(bookId));
        if (!first.empty()) background = first;
        Preferences::SetString(Keys::StartStoryBG(bookId), background);
    }
    // The three run one after another, and a part with no saved name is passed over without
    // holding up the next.
    co_await Restore(BackgroundHandler::Instance(), "bgName", background);
    co_await Restore(music, "bgmName", Preferences::GetString(Keys::StoryBGM(bookId)));
    co_await Restore(effects, "vfxName", Preferences::GetString(Keys::StoryVFX(bookId)));
}

}  // namespace Tandrel::Story
