/*
 * Moves the position through the script and executes the line it lands on. Advances and jumps end
 * in NextPlot, where Move settles the position and Execute announces the line to the subscribers,
 * then handles tags and story commands itself. A handler may advance from inside that
 * announcement, so lines nest; past a set depth the next line is put off to a routine that resumes
 * on a later frame. Positions and plot ids must agree, since jumps turn the id of a found line
 * into a position.
 */
#include "story/player/StoryHandler.h"

#include <algorithm>
#include <cstdint>

#include "core/app/PreferenceKeys.h"
#include "core/app/SceneController.h"
#include "core/content/BookId.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Strings.h"
#include "shop/ads/AdMobManager.h"
#include "story/handlers/FlagHandler.h"
#include "story/handlers/GameAndEndHandler.h"
#include "story/player/CallSite.h"
#include "story/player/StoryKeys.h"
#include "story/ui/UIEnterName.h"

namespace Tandrel::Story {
namespace {

/// Lines that advance at once run inside one another up to this depth, and a frame runs so many such chains at most.
constexpr int kDeepestChain = 64;
// With 64 lines in each chain, a frame resumes at most 64 * 64 = 4096 lines before it gives way to
// the next.
constexpr int kChainsPerFrame = 64;
constexpr int kSkipPosition = 998;

}  // namespace

Ref<StoryHandler> StoryHandler::Of(const Component& part) {
    return part.IsAlive() ? Existing() : nullptr;
}

void StoryHandler::Advance(const Component& part, Caller caller) {
    if (const Ref<StoryHandler> story = Of(part)) story->NextPlot(1, caller);
}

void StoryHandler::NextPlot(int plots, Caller caller) {
    // A newer advance replaces a line that is still put off. Were the flag left set, the resumer
    // would execute the new position a second time.
    m_isLinePutOff = false;
    if (!Move(plots)) return;
    if (m_depth < kDeepestChain) return Execute(caller);
    // The previous line has been advanced and the next has not run yet, so neither may be reported
    // as waiting.
    m_waitingPlot = nullptr;
    m_isLinePutOff = true;
    // One resumer is enough: if it is already running, it finds the flag set and goes on. It logs
    // the lines it resumes under the caller it was started with.
    if (!m_chainResumer.IsRunning()) m_chainResumer = Start(IEResumeChain(caller));
}

void StoryHandler::JumpTo(int plotId, Caller caller) {
    JumpToStay(plotId);
    NextPlot(1, caller);
}

void StoryHandler::JumpPastTag(std::string_view label, Caller caller) {
    const Plot* tag = FindPlot("@Tag", label, 0);
    if (!tag) throw std::runtime_error(fmt::format("there is no @tag {}", label));
    JumpTo(tag->id + 1, caller);
}

void StoryHandler::JumpPastMarker(std::string_view actor, std::string_view name, int startFrom, Caller caller) {
    if (const Plot* marker = FindPlot(actor, name, startFrom)) return JumpTo(marker->id + 1, caller);
    Log::Error("Plot[{}]: there is no marker {} {}", plotIndex, actor, name);
    // Another option's marker would wait for an offer that is not there.
    const bool markerFollows = m_script.HasActor(plotIndex + 1, actor) &&
                               !ToLower(m_script.At(plotIndex + 1)->Line.value_or("")).starts_with("creates ");
    NextPlot(markerFollows ? 2 : 1, caller);
}

void StoryHandler::JumpToStay(int plotId) {
    // Stops one line short, because the next advance adds one: a jump to 12 stores 11, and a jump
    // to 0 or below stores -1.
    plotIndex = std::max(plotId, 0) - 1;
}

void StoryHandler::SkipStory() {
    // The next advance by one aims at 999, which Move clamps to the last line of a shorter script.
    // Until then currentPlot is null in such a script.
    plotIndex = kSkipPosition;
}

const Plot* StoryHandler::FindPlot(std::string_view actor, std::string_view line, int startFrom) const {
    return m_script.Find(actor, line, startFrom);
}

bool StoryHandler::IsBuiltIn() const {
    return Content::IsBuiltInBook(bookId);
}

std::string StoryHandler::PlayerName() const {
    return Preferences::GetString(Keys::PlayerName(bookId));
}

std::string StoryHandler::WithPlayerName(std::string_view text) const {
    return ReplaceAll(text, "@Player", PlayerName());
}

Fire StoryHandler::FirstNextPlot(int plots) {
    co_await Until([] { return !App::SceneController::instance->isLoading; });
    if (!IsAlive()) co_return;
    Log::Info(" End of Loading !!! ");
    // Set before the first line runs, so that a handler of that line can already save the
    // position.
    m_hasStarted = true;
    NextPlot(plots);
}

/// False when that leaves nothing to execute.
bool StoryHandler::Move(int plots) {
    const int last = m_script.Size() - 1;
    if (last < 0) return false;
    // The sum is widened so that a large step cannot overflow before it is clamped. With 40 as the
    // last line, an advance from 40 wishes for 41 but stays on 40, and the excess shows that the
    // script has run out.
    const std::int64_t wished = std::int64_t{plotIndex} + plots;
    plotIndex = static_cast<int>(std::clamp<std::int64_t>(wished, 0, last));
    while (m_script.IsBlank(plotIndex) && plotIndex < last) ++plotIndex;

    // A spoken last line waits for a tap each time, so it may be shown again.
    const bool wouldRepeatItself = wished > last && IsWaitingOn(last) && (m_depth > 0 || m_waitingPlot->IsCommand());
    if (!wouldRepeatItself && !m_script.IsBlank(plotIndex)) return true;
    if (!std::exchange(m_hasRunOut, true)) Log::Error("Plot[{}]: the script has no further line", last);
    return false;
}

void StoryHandler::Execute(Caller caller) {
    const Plot& plot = *currentPlot();
    // Recorded before the announcement, because a handler may advance from within it and the
    // nested line must then replace this one.
    m_waitingPlot = &plot;
    const auto orEmpty = [](const std::optional<std::string>& field) { return field ? std::string_view(*field) : ""; };
    Log::Info("[Plot {}] {}: {}\n{}", plot.id, orEmpty(plot.Actor), orEmpty(plot.Line), CallSite(caller));
    ++m_depth;
    try {
        onPlotExecute(plot);
        // Gets the plot rather than reading the position, which a subscriber may already have
        // moved on.
        OnPlotExecute(plot);
    } catch (const std::exception& error) {
        // Catching here keeps the depth count balanced and confines a fault to its line. The story
        // is not advanced, so the line stays the waiting one unless a handler moved on before the
        // throw.
        Log::Write(Log::Level::Exception, fmt::format("Plot[{}]: {}", plot.id, error.what()));
    }
    --m_depth;
}

Routine StoryHandler::IEResumeChain(Caller caller) {
    while (m_isLinePutOff) {
        co_await NextFrame();
        // The flag is cleared before executing, so it is set again only if this chain also grows
        // too deep. An advance made in the meantime has cleared it, which ends the routine.
        for (int chain = 0; chain < kChainsPerFrame && std::exchange(m_isLinePutOff, false); ++chain) Execute(caller);
    }
}

void StoryHandler::OnPlotExecute(const Plot& plot) {
    if (plot.IsCommand("@tag")) NextPlot(1);
    if (plot.IsCommand("@story")) ExecuteStoryCommand(plot);
}

void StoryHandler::ExecuteStoryCommand(const Plot& plot) {
    // A word missing from a jump makes `at` throw, and Execute logs that against this line.
    const std::vector<std::string> words = plot.Words();
    const std::string verb = ToLower(words[0]);
    if (verb == "ends") {
        Ads::AdMobManager::instance->PreloadInterstitialAd(Ads::AdMobManager::kChapterEndPlacement);
        GameAndEndHandler::instance->ShowEndChapter();
    } else if (verb == "asks") {
        AskForName();
    } else if (verb == "jumps" && words.at(1) == "to") {
        JumpPastTag(words.at(2));
    } else if (verb == "jumps" && words.at(1) == "if") {
        FlagHandler::Instance()->GetFlag(words.at(2)) ? JumpPastTag(words.at(3)) : NextPlot(1);
    }
}

Fire StoryHandler::AskForName() {
    UIEnterName::instance->EnableUIEnterNameCanvas(true);
    Log::Info("ShowUIEnterName");
    co_await UIEnterName::instance->WaitForConfirmation();
    // Goes through Advance because the chapter screen may have closed while the reader was typing.
    Advance(*this);
}

void StoryHandler::SaveLine(int chapterID, int line) const {
    // Until then the position says nothing of the reader, and would overwrite the line that was saved before.
    if (!m_hasStarted) return;
    const std::string key = App::Keys::PlotOfChapter(bookId, chapterID);
    Preferences::SetInt(key, line);
    Log::Info("SaveRecordPlotID : {} Plot ID : {}", key, line);
}

}  // namespace Tandrel::Story
