/*
 * Works out where a reader who comes back to a chapter starts again. The saved line is moved off
 * choices and story commands, then one line back, and finally checked against the script's routes,
 * so that reading on from the result leads to where the reader was.
 */
#include "story/player/ResumePoint.h"

#include <algorithm>

#include "story/player/Routes.h"
#include "story/player/Script.h"

namespace Tandrel::Story {
namespace {

constexpr int kFirstResumedLineOfFirstChapter = 50;
constexpr int kFirstLineWithScene = 3;
constexpr int kStepBackFromCommand = 5;
constexpr int kStepBackFromOffer = 4;

/// The saved line, moved away from a choice or a story command.
int SteppedBack(const Script& script, int chapter, int line) {
    // Chapter 1 takes a single step, so a choice at 60 gives 55. Lines below 50 are not resumed
    // there, so the result cannot fall under 45.
    if (chapter == 1) return script.IsCommand(line, "@choice") ? line - kStepBackFromCommand : line;
    while (script.IsCommand(line, "@choice") || script.IsCommand(line, "@story")) {
        line -= kStepBackFromCommand;
        // Steps can follow one another: commands at 12, 7 and 2 lead to -3, which becomes 1.
        if (line <= 0) return 1;
    }
    return line;
}

int LineBefore(const Script& script, int line) {
    int before = std::min(std::max(line, 1) - 1, script.Size() - 1);
    while (script.IsBlank(before) && before + 1 < script.Size()) ++before;
    const bool isOffer = script.HasActor(before, "@choice") || script.HasActor(before, "@clothes");
    return isOffer ? std::max(before - kStepBackFromOffer, 0) : before;
}

int SoundStart(const Script& script, int wished, int saved) {
    const Routes routes(script);
    // A chat that opens a branch saves the branch's marker.
    if (routes.IsMarker(saved) && saved + 1 < script.Size()) ++saved;
    const int start = routes.StartOfOffer(wished);
    // The wished start is kept if the saved line can be reached from it. Otherwise the start is
    // taken from the saved line's own offer.
    if (routes.LeadsTo(start, saved)) return start;
    // One who left while a chat was closing has read all of it.
    const int savedStart = routes.StartOfOffer(saved);
    return routes.ClosesChat(savedStart) && savedStart + 1 < script.Size() ? savedStart + 1 : savedStart;
}

}  // namespace

bool ResumePoint::IsResumed(int chapter, int savedLine) {
    return chapter >= 2 || (chapter == 1 && savedLine >= kFirstResumedLineOfFirstChapter);
}

ResumePoint ResumePoint::Find(const Script& script, int chapter, int savedLine) {
    if (!IsResumed(chapter, savedLine)) return {.restoresScene = savedLine >= kFirstLineWithScene};
    const int wished = LineBefore(script, SteppedBack(script, chapter, savedLine));
    const int line = wished == 0 ? 0 : SoundStart(script, wished, std::min(savedLine, script.Size() - 1));
    return {.line = line,
            .restoresLook = true,
            .restoresScene = line > 0 || SteppedBack(script, chapter, savedLine) >= kFirstLineWithScene};
}

}  // namespace Tandrel::Story
