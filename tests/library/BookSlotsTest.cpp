/*
 * Checks that the stored list of book ids keeps ten entries, newest first, and closes up after a
 * removal.
 */
#include <gmock/gmock.h>

#include "engine/io/Preferences.h"
#include "engine/runtime/Strings.h"
#include "library/BookSlots.h"
#include "support/EngineTest.h"

namespace Tandrel {
namespace {

using BookSlotsTest = EngineTest;

// Reads through a new BookSlots with the same prefix, so the checks don't lean on the object that
// made the change.
std::string Stored() {
    return Join(Library::BookSlots("SLOT_").Ids(), ",");
}

TEST_F(BookSlotsTest, KeepTheTenNewestWithoutGaps) {
    Library::BookSlots slots("SLOT_");
    EXPECT_TRUE(Preferences::HasKey("SLOT_10"));
    // Eleven ids for ten slots: "a", the oldest, drops out.
    for (const std::string& id : Words("a b c d e f g h i j k")) slots.PutFirst(id);
    EXPECT_EQ(Stored(), "k,j,i,h,g,f,e,d,c,b");

    slots.PutFirst("h");
    EXPECT_EQ(Stored(), "h,k,j,i,g,f,e,d,c,b");

    for (const char* id : {"j", "b", "absent"}) slots.Remove(id);
    // Eight ids and two empty slots make ten entries, hence the two commas at the end.
    EXPECT_EQ(Stored(), "h,k,i,g,f,e,d,c,,");
    EXPECT_TRUE(slots.Holds("c"));
    EXPECT_FALSE(slots.Holds("b"));
}

}  // namespace
}  // namespace Tandrel
