/*
 * Parses one table with several flawed rows and checks that the sound texts can still be found and
 * that only the faulty rows are logged.
 */
#include "core/app/TranslationTable.h"
#include "support/EngineTest.h"

namespace Tandrel::App {
namespace {

using TranslationTableTest = EngineTest;

TEST_F(TranslationTableTest, OneBadRowOrEmptyCellCostsNoOtherText) {
    const TranslationTable table(
        "Key,English,Portuguese,Spanish,Notes\r\n"
        "// Comment,a,b,c,\r\n"
        "\r\n"
        "Quoted,\"Well, \"then\"\",Two\\nlines,,note\r\n"
        "Short,a,b\r\n"
        "Quoted,again,again,again,\r\n"
        "Last,one,um,uno");
    const auto text = [&](const char* key, int language) {
        const std::string* found = table.Find(key, language);
        return found ? *found : "missing";
    };
    // The heading row is stored like any other, so its own cells can be looked up.
    EXPECT_EQ(text("Key", 1), "Portuguese");
    EXPECT_EQ(text("// Comment", 0), "missing");
    EXPECT_EQ(text("Quoted", 0), "Well, \"then\"");
    EXPECT_EQ(text("Quoted", 1), "Two\nlines");
    EXPECT_EQ(text("Quoted", 2), "");
    // Column 3 holds the notes and is no language, so nothing is found, unlike the empty Spanish
    // cell, which gives "".
    EXPECT_EQ(text("Quoted", 3), "missing");
    EXPECT_EQ(text("Short", 0), "missing");
    EXPECT_EQ(text("Last", 2), "uno");
    EXPECT_THAT(m_log, testing::ElementsAre(testing::HasSubstr("[ Short ]"), testing::HasSubstr("[ Quoted ]")));
}

}  // namespace
}  // namespace Tandrel::App
