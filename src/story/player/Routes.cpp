#include "story/player/Routes.h"

#include <algorithm>

#include "engine/runtime/Strings.h"

namespace Tandrel::Story {
namespace {

constexpr std::string_view kOfferWords[] = {"@choice", "@clothes", "@hair", "@skincolor"};

}  // namespace

Routes::Routes(const Script& script) : m_script(script) {
    for (int line = 0; line < script.Size(); ++line) {
        if (script.IsCommand(line, "@tag")) NoteStyleTag(line);
        if (const Plot* marker = MarkerOfOption(line)) m_markers.insert(marker->id);
    }
}

int Routes::StartOfOffer(int line) const {
    int start = line;
    for (int before = line - 1; before >= 0 && !ClosesOffer(before); --before) {
        if (IsOption(before)) start = before;
    }
    return start;
}

bool Routes::LeadsTo(int line, int saved) const {
    // A conditional jump has used up its flag.
    for (int between = line; between < saved; ++between) {
        if (m_script.IsCommand(between, "@story") && Word(between, 1) == "if") return false;
    }
    return !IsMarker(line) && !IsInChat(line) && !CanReach(saved, line);
}

std::string Routes::Word(int line, std::size_t index) const {
    const auto words = Split(m_script.At(line)->Line.value_or(""), ' ');
    return index < words.size() ? ToLower(words[index]) : "";
}

bool Routes::IsOfferLine(int line) const {
    return std::ranges::any_of(kOfferWords, [&](std::string_view word) { return m_script.IsCommand(line, word); });
}

bool Routes::IsOption(int line) const {
    return IsOfferLine(line) && Word(line, 0) == "creates";
}

bool Routes::ClosesOffer(int line) const {
    return IsOfferLine(line) && !IsOption(line);
}

const Plot* Routes::MarkerOfOption(int line) const {
    return IsOption(line) ? m_script.Find(m_script.At(line)->Speaker(), Word(line, 1)) : nullptr;
}

bool Routes::IsInChat(int line) const {
    // The end of a chat belongs to it: a chapter that starts there has no chat to close.
    if (m_script.HasActor(line, "@messenger") && !ClosesChat(line)) return false;
    for (int before = line - 1; before >= 0; --before) {
        if (!m_script.HasActor(before, "@messenger")) continue;
        if (Word(before, 0) == "texts") return true;
        if (Word(before, 0) == "ends") return false;
    }
    return false;
}

void Routes::NoteStyleTag(int line) {
    const std::string label = ToLower(m_script.At(line)->Line.value_or(""));
    if (const auto dash = label.rfind('-'); dash != std::string::npos) {
        // Only the last dash splits the label: "red-dress-2" is kept under "red-dress", the text a
        // "@stylejumper" line must carry to lead here.
        m_styleTags[label.substr(0, dash)].push_back(line);
    }
}

std::vector<int> Routes::LinesAfter(int line) const {
    // Nothing follows a closing line, because each option has already contributed its own branch.
    if (ClosesOffer(line)) return {};
    if (m_script.IsCommand(line, "@story")) return LinesAfterStoryCommand(line);
    if (m_script.IsCommand(line, "@stylejumper")) {
        const auto tags = m_styleTags.find(ToLower(m_script.At(line)->Line.value_or("")));
        return tags == m_styleTags.end() ? std::vector<int>() : tags->second;
    }
    // An option at 10 with its marker at 20 leads to 11, towards the next option, and to 21, its
    // branch.
    if (const Plot* marker = MarkerOfOption(line)) return {line + 1, marker->id + 1};
    return {line + 1};
}

std::vector<int> Routes::LinesAfterStoryCommand(int line) const {
    if (Word(line, 0) != "jumps") return {line + 1};
    const bool isConditional = Word(line, 1) == "if";
    std::vector<int> lines;
    // The label is the third word in "jumps to garden", but the fourth in "jumps if met garden",
    // where the flag comes before it.
    if (const Plot* tag = m_script.Find("@tag", Word(line, isConditional ? 3 : 2))) lines.push_back(tag->id);
    if (isConditional) lines.push_back(line + 1);
    return lines;
}

bool Routes::CanReach(int goal, int avoided) const {
    std::vector<bool> isSeen(m_script.Size());
    isSeen[avoided] = true;
    for (std::vector<int> open{0}; !open.empty();) {
        const int line = open.back();
        open.pop_back();
        // The blocked line counts as seen and is dropped before the goal is compared, so a goal
        // equal to it is unreachable. The size check drops the step past the last line.
        if (line >= m_script.Size() || isSeen[line]) continue;
        if (line == goal) return true;
        isSeen[line] = true;
        for (const int next : LinesAfter(line)) open.push_back(next);
    }
    return false;
}

}  // namespace Tandrel::Story
