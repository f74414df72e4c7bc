/*
 * Checks from which line a half-read chapter starts again. Small scripts are parsed into numbered
 * plots, and ResumePoint::Find is asked directly, without playing a story. The tests compare the
 * chosen line around offers, branches, chats and styles, and whether look and scene must be
 * restored.
 */
#include <gtest/gtest.h>

#include "engine/io/JsonReader.h"
#include "story/player/ResumePoint.h"
#include "story/player/Script.h"
#include "support/ChapterTest.h"

namespace Tandrel::Story {
namespace {

std::string Filler(int lines) {
    std::string rows;
    for (int line = 0; line < lines; ++line) rows += "Narrator | ...\n";
    return rows;
}

ResumePoint Resume(const std::string& rows, int chapter, int savedLine) {
    auto plots = JsonReader::Parse<std::vector<Plot>>(ScriptJson(rows));
    // Ids are set in script order from 0, so a plot's id equals its index, which is how the tests
    // count lines.
    for (int id = 0; Plot & plot : plots) plot.id = id++;
    return ResumePoint::Find(Script(plots), chapter, savedLine);
}

// Each spoken number is the index of its own line. Adding or removing a row shifts all that
// follow, so these numbers and the table of cases must change together.
const std::string kBranches = Filler(10) + R"(
    @choice      | creates a1 20 Paid
    @choice      | creates a2 0 Free
    @choice      | shows
    @Choice      | a1
    Anna         | 14
    Anna         | 15
    Anna         | 16
    @story       | jumps to joined
    @Choice      | a2
    Ben          | 19
    Ben          | 20
    @tag         | joined
    Anna         | 22
    @choice      | creates b1 0 On
    @choice      | shows
    @Choice      | b1
    @messenger   | texts Ben
    Ben          | 27
    Ben          | 28
    @messenger   | ends
    Narrator     | 30
    @story       | asks
    @hair        | creates hair /Hair 1 0 A&a
    @hair        | creates hair /Hair 2 0 B&b
    @hair        | shows
    @Hair        | hair
    Narrator     | 36
    @stylejumper | hair
    @tag         | hair-1
    Anna         | 39
    @story       | jumps to styled
    @tag         | hair-2
    Anna         | 42
    @tag         | styled
    @story       | jumps if met known
    Anna         | 45
    @tag         | known
    Anna         | 47
    @story       | ends
)";

// The offer shown at 12 begins at 10, and its start is four lines earlier, at 6. The one shown at
// 24 begins at 23, where four lines earlier would be 19, inside Ben's branch, so it starts at 23
// itself.
TEST(ResumePointTest, StepsBackOnlyOverLinesThatEveryReaderCameBy) {
    const struct {
        const char* what;
        int saved;
        int start;
    } cases[] = {
        {"the start", 0, 0},
        {"a plain line", 5, 4},
        {"an offer, with the lines before it", 12, 6},
        {"the first branch, whose question is asked again", 14, 9},
        {"the middle of a branch", 16, 15},
        {"the top of the second branch, not the end of the first", 19, 19},
        {"just after two branches have joined", 22, 21},
        {"an offer that follows branches", 24, 23},
        {"a chat that opens a branch", 25, 26},
        {"the end of a chat, which has been read", 29, 30},
        {"just after a chat, not at its end", 30, 30},
        {"a style offer, from its first style", 34, 32},
        {"just after a style's marker", 36, 36},
        {"a style's branch", 42, 41},
        {"the end, not before a flag that is used up", 48, 48},
        {"beyond the script", 900, 48},
    };
    for (const auto& [what, saved, start] : cases) EXPECT_EQ(Resume(kBranches, 2, saved).line, start) << what;
}

TEST(ResumePointTest, AFirstChapterIsResumedOnlyFromLine50) {
    const std::string script = Filler(58) + "@choice | creates a1 0 A\n@choice | creates a2 0 B\n@choice | shows";

    const ResumePoint early = Resume(script, 1, 49);
    EXPECT_EQ(early.line, 0);
    EXPECT_FALSE(early.restoresLook);
    EXPECT_TRUE(early.restoresScene);

    EXPECT_EQ(Resume(script, 1, 50).line, 49);
    EXPECT_EQ(Resume(script, 1, 60).line, 54);
    EXPECT_TRUE(Resume(script, 1, 60).restoresLook);
}

TEST(ResumePointTest, ALaterChapterRestoresTheSceneUnlessItStartsOver) {
    const std::string script = Filler(2) + "@story | asks\n" + Filler(4) + "@story | asks\n" + Filler(1);

    const ResumePoint steppedToTheTop = Resume(script, 2, 7);
    EXPECT_EQ(steppedToTheTop.line, 0);
    EXPECT_TRUE(steppedToTheTop.restoresLook);
    EXPECT_FALSE(steppedToTheTop.restoresScene);

    EXPECT_EQ(Resume(script, 2, -1).line, 0);
    EXPECT_TRUE(Resume(Filler(5), 2, 2).restoresScene) << "Line 0, which sets the background, is not run again";
}

}  // namespace
}  // namespace Tandrel::Story
