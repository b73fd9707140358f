/*
 * Holds the real source tree to its module rules and tests the parser and checker that do so. The
 * first test parses the rules file and checks the source folder that two macros name. The fixture
 * tests build a small tree in the temp folder, fill in ModuleRules by hand without the parser, add
 * files that keep or break a rule, and look at the problems found. The last test feeds rule text
 * to the parser from memory. SetUp leaves a tree without problems, so whatever a fixture test sees
 * reported comes from the files or rules it added.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "tests/layering/include_rules.h"

namespace kr::layering {
namespace {

namespace fs = std::filesystem;

// Puts one problem on a line, for failure messages and for the test that searches the whole report
// for a phrase.
std::string Lines(const CheckResult& r) {
    std::string out;
    for (const Problem& p : r.problems) out += Describe(p) + "\n";
    return out;
}

TEST(IncludeLayering, EveryIncludeOfTheTreeFollowsTheModuleOrder) {
    std::ifstream in(KR_MODULE_RULES_FILE);
    // Fatal, because parsing an unreadable stream would find no lines and blame a missing module
    // order instead of the file.
    ASSERT_TRUE(in) << "cannot read " << KR_MODULE_RULES_FILE;
    ModuleRules rules;
    std::string error;
    ASSERT_TRUE(ParseModuleRules(in, rules, error)) << KR_MODULE_RULES_FILE << ": " << error;
    const CheckResult r = CheckIncludes(rules, KR_SOURCE_DIR, {"engine", "game", "app"}, {"tests", "bench"});
    EXPECT_TRUE(r.problems.empty()) << Lines(r);
    // The tree has thousands of includes; a handful would mean the reading went wrong.
    EXPECT_GT(r.includesChecked, 1000);
}

// A small tree of three modules, bottom first: low, mid (declares low), high (declares mid).
class IncludeRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test processes running at the same time apart, and the counter
        // gives every SetUp in one process a new folder.
        root = fs::temp_directory_path() / ("kr-layering-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(root);
        // The position here is the rank: game_low 0, game_mid 1, game_high 2. app is left out, so
        // it has no rank and may leave a declared module unused.
        rules.order = {"game_low", "game_mid", "game_high"};
        rules.modules = {{"game_low", "game/low", "game/low/CMakeLists.txt", {}},
                         {"game_mid", "game/mid", "game/mid/CMakeLists.txt", {"game_low"}},
                         {"game_high", "game/high", "game/high/CMakeLists.txt", {"game_mid"}},
                         {"app", "app", "app/CMakeLists.txt", {"game_high"}}};
        // The tests of game_mid are programs that also link game_high (to load its scenes).
        rules.tests = {{"game_low_tests", "tests/game/low", "tests/game/low/CMakeLists.txt", {"game_low"}},
                       {"game_mid_tests", "tests/game/mid", "tests/game/mid/CMakeLists.txt", {"game_mid", "game_high"}}};
        // These headers use what game_mid and game_high declare. Without them the checker would
        // report both modules for unused declarations, and the tests that expect no problem or
        // exactly one would fail.
        Write("game/low/low.h", "#pragma once\n");
        Write("game/mid/mid.h", "#pragma once\n#include \"game/low/low.h\"\n");
        Write("game/high/high.h", "#pragma once\n#include \"game/mid/mid.h\"\n");
        Write("tests/game/low/low_fixture.h", "#pragma once\n#include \"game/low/low.h\"\n");
    }
    void TearDown() override { fs::remove_all(root); }

    // Takes a path relative to root, creates its folders and replaces a file already there. The
    // temporary stream closes at the end of the statement, so the text is on disk before Check
    // reads it.
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }

    CheckResult Check() { return CheckIncludes(rules, root, {"game", "app"}, {"tests"}); }

    fs::path root;
    ModuleRules rules;
};

TEST_F(IncludeRulesTest, AFileMayIncludeItsOwnModuleAndTheModulesItDeclares) {
    // "mid.h" does not exist under the root, so it resolves beside the including file, to
    // game/mid/mid.h.
    Write("game/mid/mid.cpp", "#include \"game/mid/mid.h\"\n#include \"mid.h\"\n#include \"game/low/low.h\"\n");
    Write("game/high/high.cpp", "#include <vector>\n#include \"gtest/gtest.h\"\n#include \"game/high/high.h\"\n");
    Write("app/main.cpp", "#include \"game/high/high.h\"\n");
    const CheckResult r = Check();
    EXPECT_TRUE(r.problems.empty()) << Lines(r);
    // Three includes come from the SetUp headers, three from mid.cpp, one from high.cpp and one
    // from main.cpp.
    EXPECT_EQ(r.includesChecked, 8);  // the angle and the third-party includes are not ours
}

TEST_F(IncludeRulesTest, EachIncludeThatBreaksTheRulesIsNamedByFileAndLine) {
    struct Case {
        const char* file;
        const char* text;
        // Compared as a prefix of the described problem, so a case may leave out the end of the
        // message.
        const char* expected;
    };
    // Every case must cause exactly one problem, so includes that are allowed, such as low.h in
    // the first case, also show that they stay unreported. The second case covers spaces around
    // the # and a line number counted past a comment.
    const Case cases[] = {
        {"game/low/low.cpp", "#include \"game/low/low.h\"\n#include \"game/high/high.h\"\n",
         "game/low/low.cpp:2: includes game/high/high.h of game_high, which game_low may not use: it is above it in "
         "the module order"},
        {"game/mid/deep/part.cpp", "// why\n  #  include \"game/high/high.h\"\n",
         "game/mid/deep/part.cpp:2: includes game/high/high.h of game_high, which game_mid may not use"},
        // Below, but reached only through game_mid's declarations: game_high must declare it.
        {"game/high/high.cpp", "#include \"game/low/low.h\"\n",
         "game/high/high.cpp:1: includes game/low/low.h of game_low, which game_high does not declare "
         "(game/high/CMakeLists.txt)"},
        {"game/low/low.cpp", "#include \"tests/game/low/low_fixture.h\"\n",
         "game/low/low.cpp:1: includes tests/game/low/low_fixture.h, which belongs to no module"},
        {"game/loose/thing.cpp", "", "game/loose/thing.cpp: belongs to no module"},
        {"tests/game/low/low_test.cpp", "#include \"low_fixture.h\"\n#include \"game/mid/mid.h\"\n",
         "tests/game/low/low_test.cpp:2: includes game/mid/mid.h of game_mid, which neither game_low nor the test "
         "programs of its folder reach"},
        {"tests/loose/a_test.cpp", "#include \"game/low/low.h\"\n",
         "tests/loose/a_test.cpp:1: includes game/low/low.h of game_low, which no test program of its folder reaches"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The file of the case before would otherwise stay in the tree and add its own problem,
        // breaking the count of one. GoogleTest's own TearDown removes the last tree.
        TearDown();  // a fresh tree per case
        SetUp();
        Write(c.file, c.text);
        const CheckResult r = Check();
        ASSERT_EQ(r.problems.size(), 1u) << Lines(r);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(Describe(r.problems[0]).rfind(c.expected, 0), 0u) << Describe(r.problems[0]);
    }
}

TEST_F(IncludeRulesTest, ATestMayUseWhatItsModuleAndItsFoldersProgramsReachAndTheirTestHelpers) {
    // No program is declared for tests/game/high, so the permission comes from the mirrored module
    // alone: game_high reaches game_mid, and through it game_low. The fixture header counts as
    // part of game_low, the module its folder mirrors.
    Write("tests/game/high/high_test.cpp",
          "#include \"game/high/high.h\"\n#include \"game/low/low.h\"\n#include \"tests/game/low/low_fixture.h\"\n");
    Write("tests/game/high/deep/helper.h", "#pragma once\n");
    Write("tests/game/high/deep/helper_test.cpp", "#include \"helper.h\"\n#include \"tests/game/high/high_test.cpp\"\n");
    // Declared by the programs of tests/game/mid, the nearest folder above with programs.
    Write("tests/game/mid/deep/scene_test.cpp", "#include \"game/high/high.h\"\n");
    const CheckResult r = Check();
    EXPECT_TRUE(r.problems.empty()) << Lines(r);
}

TEST_F(IncludeRulesTest, AModuleDeclaresExactlyTheModulesItUsesAndOnlyLowerOnes) {
    rules.modules[2].deps = {"game_mid", "game_low"};  // game_high includes nothing of game_low
    rules.modules[1].deps = {"game_low", "game_high"};  // and game_mid cannot use what is above it
    // With this include the declaration of game_high is in use, so the order rule is what reports
    // game_mid.
    Write("game/mid/mid.cpp", "#include \"game/high/high.h\"\n");
    const CheckResult r = Check();
    const std::string all = Lines(r);
    EXPECT_NE(all.find("game/high/CMakeLists.txt: game_high declares game_low, but none of its files includes it"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("game/mid/CMakeLists.txt: game_mid declares game_high, which is not below it"),
              std::string::npos)
        << all;
    // A program declares what it is linked from whether it includes it or not.
    EXPECT_EQ(all.find("app/CMakeLists.txt"), std::string::npos) << all;
}

TEST(ModuleRulesFile, ReadsTheOrderAndEachModulesDeclarations) {
    std::istringstream in(
        "order engine_core game_core\n"
        "module engine_core engine/core engine/core/CMakeLists.txt\n"
        "module game_core game/core game/core/CMakeLists.txt engine_core\n"
        "tests game_core_tests tests/game/core tests/game/core/CMakeLists.txt game_core\n");
    ModuleRules rules;
    std::string error;
    ASSERT_TRUE(ParseModuleRules(in, rules, error)) << error;
    EXPECT_EQ(rules.order, (std::vector<std::string>{"engine_core", "game_core"}));
    ASSERT_EQ(rules.modules.size(), 2u);
    EXPECT_EQ(rules.modules[1].folder, "game/core");
    EXPECT_EQ(rules.modules[1].deps, std::vector<std::string>{"engine_core"});
    ASSERT_EQ(rules.tests.size(), 1u);
    EXPECT_EQ(rules.tests[0].folder, "tests/game/core");

    const std::pair<const char*, const char*> bad[] = {
        {"module engine_core engine/core\n", "line 1: a module needs a name, a folder and a CMake file"},
        {"order engine_core\nrule x\n", "line 2: unknown entry \"rule\""},
        {"module a a a/CMakeLists.txt\n", "no module order"},
    };
    for (const auto& [text, message] : bad) {
        // The same rules object goes through all cases. The second one leaves an order behind, so
        // the third also relies on the parser clearing its output first.
        std::istringstream b(text);
        EXPECT_FALSE(ParseModuleRules(b, rules, error)) << text;
        EXPECT_EQ(error, message);
    }
}

}  // namespace
}  // namespace kr::layering
