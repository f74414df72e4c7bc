#include "story/player/ResumePoint.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/runtime/Strings.h"
#include "story/player/Script.h"

namespace Tandrel::Story {
namespace {

constexpr int kFirstResumedLineOfFirstChapter = 50;
constexpr int kFirstLineWithScene = 3;
constexpr int kStepBackFromCommand = 5;
constexpr int kStepBackFromOffer = 4;
constexpr std::string_view kOfferWords[] = {"@choice", "@clothes", "@hair", "@skincolor"};

/// The ways that lead through a script.
class Routes {
public:
    explicit Routes(const Script& script) : m_script(script) {
        for (int line = 0; line < script.Size(); ++line) {
            if (script.IsCommand(line, "@tag")) NoteStyleTag(line);
            if (const Plot* marker = MarkerOfOption(line)) m_markers.insert(marker->id);
        }
    }

    /// Whether a taken option goes on after this line, which is never executed itself.
    bool IsMarker(int line) const { return m_markers.contains(line); }

    /// The first option of the offer that this line belongs to, or the line itself.
    int StartOfOffer(int line) const {
        int start = line;
        for (int before = line - 1; before >= 0 && !ClosesOffer(before); --before) {
            if (IsOption(before)) start = before;
        }
        return start;
    }

    /// Whether everyone who has reached `saved` came by `line`, and would come the same way again.
    bool LeadsTo(int line, int saved) const {
        // A conditional jump has used up its flag.
        for (int between = line; between < saved; ++between) {
            if (m_script.IsCommand(between, "@story") && Word(between, 1) == "if") return false;
        }
        return !IsMarker(line) && !IsInChat(line) && !CanReach(saved, line);
    }

private:
    std::string Word(int line, std::size_t index) const {
        const auto words = Split(m_script.At(line)->Line.value_or(""), ' ');
        return index < words.size() ? ToLower(words[index]) : "";
    }

    bool IsOfferLine(int line) const {
        return std::ranges::any_of(kOfferWords, [&](std::string_view word) { return m_script.IsCommand(line, word); });
    }
    bool IsOption(int line) const { return IsOfferLine(line) && Word(line, 0) == "creates"; }
    bool ClosesOffer(int line) const { return IsOfferLine(line) && !IsOption(line); }

    const Plot* MarkerOfOption(int line) const {
        return IsOption(line) ? m_script.Find(m_script.At(line)->Speaker(), Word(line, 1)) : nullptr;
    }

    bool IsInChat(int line) const {
        if (m_script.HasActor(line, "@messenger")) return false;
        for (int before = line - 1; before >= 0; --before) {
            if (!m_script.HasActor(before, "@messenger")) continue;
            if (Word(before, 0) == "texts") return true;
            if (Word(before, 0) == "ends") return false;
        }
        return false;
    }

    void NoteStyleTag(int line) {
        const std::string label = ToLower(m_script.At(line)->Line.value_or(""));
        if (const auto dash = label.rfind('-'); dash != std::string::npos) {
            m_styleTags[label.substr(0, dash)].push_back(line);
        }
    }

    std::vector<int> LinesAfter(int line) const {
        if (ClosesOffer(line)) return {};
        if (m_script.IsCommand(line, "@story")) return LinesAfterStoryCommand(line);
        if (m_script.IsCommand(line, "@stylejumper")) {
            const auto tags = m_styleTags.find(ToLower(m_script.At(line)->Line.value_or("")));
            return tags == m_styleTags.end() ? std::vector<int>() : tags->second;
        }
        if (const Plot* marker = MarkerOfOption(line)) return {line + 1, marker->id + 1};
        return {line + 1};
    }

    std::vector<int> LinesAfterStoryCommand(int line) const {
        if (Word(line, 0) != "jumps") return {line + 1};
        const bool isConditional = Word(line, 1) == "if";
        std::vector<int> lines;
        if (const Plot* tag = m_script.Find("@tag", Word(line, isConditional ? 3 : 2))) lines.push_back(tag->id);
        if (isConditional) lines.push_back(line + 1);
        return lines;
    }

    bool CanReach(int goal, int avoided) const {
        std::vector<bool> isSeen(m_script.Size());
        isSeen[avoided] = true;
        for (std::vector<int> open{0}; !open.empty();) {
            const int line = open.back();
            open.pop_back();
            if (line >= m_script.Size() || isSeen[line]) continue;
            if (line == goal) return true;
            isSeen[line] = true;
            for (const int next : LinesAfter(line)) open.push_back(next);
        }
        return false;
    }

    const Script& m_script;
    std::set<int> m_markers;
    std::map<std::string, std::vector<int>> m_styleTags;
};

/// The saved line, moved away from a choice or a story command.
int SteppedBack(const Script& script, int chapter, int line) {
    if (chapter == 1) return script.IsCommand(line, "@choice") ? line - kStepBackFromCommand : line;
    while (script.IsCommand(line, "@choice") || script.IsCommand(line, "@story")) {
        line -= kStepBackFromCommand;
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
    return routes.LeadsTo(start, saved) ? start : routes.StartOfOffer(saved);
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
