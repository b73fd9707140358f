/*
 * Checks the page file reader and the action sets that KR_ACTIONS declares. ParsePageLine splits
 * one line at '#' and takes the class name from the third field and a 32-bit number from the
 * fourth, or gives an error text. ParsePageFile applies this to a whole text: it keeps the good
 * lines in order, counts the bad ones and holds messages for the first five only. A caller can
 * also pass it a check on class names, which turns a well-formed line with an unknown class into a
 * bad one.
 */
#include "game/ui/page_file.h"

#include <gtest/gtest.h>

#include "game/ui/action_set.h"

namespace kr {
namespace {

// For a line that must fail, className and userData are fillers that the test doesn't compare.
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
        std::string error;
        auto parsed = ParsePageLine(c.line, error);
        // This has to be an ASSERT: going on after a mismatch could read through an empty optional
        // below.
        ASSERT_EQ(parsed.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(parsed->className, c.className);
            EXPECT_EQ(parsed->userData, c.userData);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

TEST(PageFile, ReadsEveryLineEndAndBoundsItsErrors) {
    // The expected errors are only beginnings, so a message's wording can change after its line
    // number and first words.
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> classes;  // of the good lines, in order
        size_t badLines;
        std::vector<std::string> errorsStartWith;
    };
    // With the "x" added in the last case this becomes a bad number of 100001 characters, which
    // the error must quote only in part.
    const std::string longData(100000, '7');
    const Case cases[] = {
        {"crlf", "P#0#A#1\r\nL#1#B#2\r\n", {"A", "B"}, 0, {}},
        {"lf", "P#0#A#1\nL#1#B#2\n", {"A", "B"}, 0, {}},
        {"cr only", "P#0#A#1\rL#1#B#2\r", {"A", "B"}, 0, {}},
        {"mixed, last line open", "P#0#A#1\rL#1#B#2\r\nL#2#C#3\nL#3#D#4", {"A", "B", "C", "D"}, 0, {}},
        {"empty lines are no lines", "\r\n\r\rP#0#A#1\n\n", {"A"}, 0, {}},
        {"empty file", "", {}, 0, {}},
        {"numbers count every line end", "P#0#A#1\r\rbad\nP#0#B#2", {"A", "B"}, 1, {"line 3: 1 field(s)"}},
        {"many bad lines: the first five and a count", Repeat("bad\r", 10000) + "P#0#A#1",
         {"A"}, 10000, {"line 1:", "line 2:", "line 3:", "line 4:", "line 5:"}},
        {"a line of separators keeps only four fields", "P#0#A#1" + std::string(200000, '#'), {"A"}, 0, {}},
        {"a long bad field is quoted short", "P#0#A#" + longData + "x", {}, 1, {"line 1: field 4 \"7777"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageFileContent content = ParsePageFile(c.text);
        std::vector<std::string> classes;
        for (const PageLine& l : content.lines) classes.push_back(l.className);
        EXPECT_EQ(classes, c.classes);
        EXPECT_EQ(content.badLines, c.badLines);
        // The sizes must match before the loop, which indexes both lists with the same i.
        ASSERT_EQ(content.errors.size(), c.errorsStartWith.size());
        for (size_t i = 0; i < content.errors.size(); ++i) {
            // Searching backwards from position 0 can only match at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(content.errors[i].rfind(c.errorsStartWith[i], 0), 0u) << content.errors[i];
            EXPECT_LT(content.errors[i].size(), 120u);
        }
    }
}

TEST(PageFile, AClassWithoutAPresenterIsABadLine) {
    // Both lines are well formed; only the check on the class name rejects the second, and its
    // error still carries the right line number.
    PageFileContent content =
        ParsePageFile("P#0#KVL7.PageHome#-1\r\nP#0#KVL7.Gone#-1\r\n", [](const std::string& c) { return c == "KVL7.PageHome"; });
    ASSERT_EQ(content.lines.size(), 1u);
    EXPECT_EQ(content.lines[0].className, "KVL7.PageHome");
    EXPECT_EQ(content.badLines, 1u);
    ASSERT_EQ(content.errors.size(), 1u);
    EXPECT_EQ(content.errors[0], "line 2: no presenter class for \"KVL7.Gone\"");
}

// The values follow the order of the list: 0, 1 and 2. btnBack stands on a second line, and its
// name must still come out without the blanks before it.
KR_ACTIONS(SampleAction, btnStart, btnGarage,
           btnBack)
KR_ACTIONS(NoAction)

TEST(ActionSet, OneDeclarationGivesValuesAndNames) {
    using A = ActionSet<SampleAction>;
    // The size is a compile-time constant, so a wrong count stops the build instead of failing a
    // test.
    static_assert(A::size() == 3);
    EXPECT_EQ(A::Name(SampleAction::btnGarage), "btnGarage");
    EXPECT_EQ(A::Parse("btnBack"), SampleAction::btnBack);
    EXPECT_EQ(static_cast<int>(SampleAction::btnBack), 2);
    EXPECT_FALSE(A::Parse("btnback").has_value());  // case-sensitive
    EXPECT_FALSE(A::Parse("btn").has_value());
    // A set without actions is allowed, and looking a name up in it simply finds nothing.
    static_assert(ActionSet<NoAction>::size() == 0);
    EXPECT_FALSE(ActionSet<NoAction>::Contains("btnBack"));
}

}  // namespace
}  // namespace kr
