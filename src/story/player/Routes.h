#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "story/player/Script.h"

namespace Tandrel::Story {

/// The ways that lead through a script, whose lines must carry their positions as their ids. It is good for as long as
/// the script is.
class Routes {
public:
    explicit Routes(const Script& script);

    bool IsOption(int line) const;
    /// Null for a line that is no option, or whose marker is missing.
    const Plot* MarkerOfOption(int line) const;
    /// Whether a taken option goes on after this line, which is never executed itself.
    bool IsMarker(int line) const { return m_markers.contains(line); }
    /// Whether this line closes a chat.
    bool ClosesChat(int line) const { return m_script.HasActor(line, "@messenger") && Word(line, 0) == "ends"; }
    /// The first option of the offer that this line belongs to, or the line itself.
    int StartOfOffer(int line) const;

    /// Where the story can go from this line. The branches of an offer count as following their options.
    std::vector<int> LinesAfter(int line) const;
    /// Whether everyone who has reached `saved` came by `line`, and would come the same way again.
    bool LeadsTo(int line, int saved) const;

private:
    std::string Word(int line, std::size_t index) const;
    bool IsOfferLine(int line) const;
    bool ClosesOffer(int line) const;
    bool IsInChat(int line) const;
    void NoteStyleTag(int line);
    std::vector<int> LinesAfterStoryCommand(int line) const;
    bool CanReach(int goal, int avoided) const;

    const Script& m_script;
    std::set<int> m_markers;
    std::map<std::string, std::vector<int>> m_styleTags;
};

}  // namespace Tandrel::Story
