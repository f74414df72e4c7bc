#pragma once

namespace Tandrel::Story {

class Script;

/// Where a chapter starts again. That is a little before the saved line, to remind the reader of the scene, but never
/// in the middle of an offer, in a branch that the reader may not have taken, or in a chat.
struct ResumePoint {
    /// Whether the saved line counts: a first chapter that was left early on starts over.
    static bool IsResumed(int chapter, int savedLine);
    /// The script's lines must carry their positions as their ids.
    static ResumePoint Find(const Script& script, int chapter, int savedLine);

    int line = 0;
    bool restoresLook = false;
    bool restoresScene = false;
};

}  // namespace Tandrel::Story
