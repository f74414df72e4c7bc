/*
 * Checks the text helpers at their edges: empty pieces, numbers that are only partly valid, and
 * bytes that are not UTF-8.
 */
#include <gmock/gmock.h>

#include "engine/runtime/Strings.h"

namespace Tandrel {
namespace {

using testing::ElementsAre;

TEST(Strings, SplitKeepsEmptyPieces) {
    EXPECT_THAT(Split("a  b ", ' '), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(Split("", ' '), ElementsAre(""));
}

TEST(Strings, NumbersAreParsedWholeOrNotAtAll) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_FLOAT_EQ(ParseFloat("-2.5"), -2.5f);
    for (const char* text : {"", "1.5", "3x", "+-1", "99999999999"}) EXPECT_ANY_THROW(ParseInt(text)) << text;
    for (const char* text : {"nan", "inf", "1,5"}) EXPECT_ANY_THROW(ParseFloat(text)) << text;
}

TEST(Strings, CharactersAreWholeAndInvalidBytesHarmless) {
    // The last two bytes begin a three-byte character that never ends. Together they give one
    // U+FFFD, as the lone \xFF does.
    EXPECT_THAT(Characters("é∞\xFF!\xE2\x88"), ElementsAre("é", "∞", "\uFFFD", "!", "\uFFFD"));
    EXPECT_EQ(ToLower("JOÃO × É"), "joão × é");
}

}  // namespace
}  // namespace Tandrel
