/*
 * Checks how page lines are read: text is split into lines, and each line into fields separated by
 * '#', of which the third is a class name and the fourth an int32. It also checks the action sets,
 * where one macro list yields both the enum values and their names.
 */
#include "game/ui/page_file.h"

#include <gtest/gtest.h>

#include "game/ui/action_set.h"

namespace kr {
namespace {

struct ParseCase {
    const char* line;
    bool ok;
    const char* className;
    int userData;
};

TEST(PageFile, ParsesFieldsThreeAndFour) {
    const ParseCase cases[] = {
        {"P#0#KVL7.PageHome#-1", true, "KVL7.PageHome", -1},
        {"L#20#KVL7.LayerPause#5", true, "KVL7.LayerPause", 5},
        {"X#junk#KVL7.PageHome#2147483647", true, "KVL7.PageHome", 2147483647},  // fields 1, 2 unread
        {"P#0#KVL7.PageHome#-1#extra", true, "KVL7.PageHome", -1},
        {"P#0#KVL7.PageHome", false, "", 0},          // three fields
        {"garbage", false, "", 0},                    // one field
        {"P#0#KVL7.PageHome#", false, "", 0},         // empty data
        {"P#0#KVL7.PageHome#abc", false, "", 0},      // not a number
        {"P#0#KVL7.PageHome#12x", false, "", 0},      // trailing junk
        {"P#0#KVL7.PageHome#99999999999", false, "", 0},  // out of int32
        {"P#0##3", false, "", 0},                     // no class name
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.line);
        // New for each case, so a message left by an earlier line can't pass for this one's.
        std::string error;
        auto parsed = ParsePageLine(c.line, error);
        // Stops the test on a mismatch, because the lines below dereference the result.
        ASSERT_EQ(parsed.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(parsed->className, c.className);
            EXPECT_EQ(parsed->userData, c.userData);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(PageFile, SplitsCrlfAndLfLines) {
    // CRLF counts as one break, and the blank line between "a" and "b" is kept as an empty string.
    // Empty text gives no lines at all, not one empty line.
    auto lines = SplitPageLines("a\r\n\r\nb\nc");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "b");
    EXPECT_EQ(lines[3], "c");
    EXPECT_TRUE(SplitPageLines("").empty());
}

// Used at namespace scope because it declares the enum type itself. Values follow the list from 0,
// so btnBack is 2 and reordering the names changes the numbers.
KR_ACTIONS(SampleAction, btnStart, btnGarage,
           btnBack)
KR_ACTIONS(NoAction)

TEST(ActionSet, OneDeclarationGivesValuesAndNames) {
    using A = ActionSet<SampleAction>;
    static_assert(A::size() == 3);
    EXPECT_EQ(A::Name(SampleAction::btnGarage), "btnGarage");
    EXPECT_EQ(A::Parse("btnBack"), SampleAction::btnBack);
    EXPECT_EQ(static_cast<int>(SampleAction::btnBack), 2);
    EXPECT_FALSE(A::Parse("btnback").has_value());  // case-sensitive
    EXPECT_FALSE(A::Parse("btn").has_value());
    static_assert(ActionSet<NoAction>::size() == 0);
    EXPECT_FALSE(ActionSet<NoAction>::Contains("btnBack"));
}

}  // namespace
}  // namespace kr
