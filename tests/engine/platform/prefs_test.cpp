/*
 * Exercises Prefs, a key-value store of ints, floats and strings kept in an SQLite file, from
 * plain gets and sets up to killed processes and racing ones. A TempDataDir installs a store of
 * its own, which the tests reach through Prefs::Current(); ClosePrefs and ReopenPrefs stand in for
 * the game ending and starting again. Tests that fork close the store first and let the child open
 * its own, because an SQLite connection must not be carried across a fork. The helpers in the
 * lower half race several processes on one file and build a store in the older table layout with
 * plain SQLite calls.
 */
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <limits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/temp_data_dir.h"

namespace kr {
namespace {

TEST(Prefs, MissingKeysGiveTheirDefaults) {
    TempDataDir data;
    Prefs& p = Prefs::Current();
    EXPECT_EQ(p.GetInt("KEY_COUNT_COIN", 0), 0);
    EXPECT_EQ(p.GetInt("KEY_MUSIC_SWITCH", 1), 1);
    EXPECT_EQ(p.GetFloat("KEY_SENSITIVITY_SWITCH", 1.0f), 1.0f);
    EXPECT_EQ(p.GetString("KEY_SIGNIN_DATE_TIME", ""), "");
    EXPECT_EQ(p.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(p.HasKey("KEY_COUNT_COIN"));
}

TEST(Prefs, ValuesRoundTripExactly) {
    TempDataDir data;
    Prefs& p = Prefs::Current();
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int, and the
    // minus sign would be applied only after the literal is read.
    const int ints[] = {0, 1, -1, 2147483647, -2147483647 - 1, 1035};
    for (int v : ints) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(p.SetInt("i", v));
        // The default, 99, is not among the values, so a read that falls back to it cannot pass
        // for a good one.
        EXPECT_EQ(p.GetInt("i", 99), v);
    }
    // Compared for equality with no tolerance: the store must give back the very same float, from
    // the smallest denormal to nearly the largest finite value.
    const float floats[] = {0.0f, 1.0f, -0.5f, 0.1f, 1e-30f, 3.4e38f, std::numeric_limits<float>::denorm_min()};
    for (float v : floats) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(p.SetFloat("f", v));
        EXPECT_EQ(p.GetFloat("f", 99.0f), v);
    }
    // The length 9 is given because the constructor would otherwise stop at the zero byte and keep
    // only "zero": 4 letters, the zero byte and 4 more letters. The quotes and the semicolon would
    // break a statement that had the value pasted into its text.
    const std::string strings[] = {"", "12/23/2026", "a'b\"c; DROP TABLE kr_prefs; --", std::string("zero\0byte", 9),
                                   "\xc3\xa9t\xc3\xa9", std::string(5000, 'x')};
    for (const std::string& v : strings) {
        // Cut to 20 characters so that a failure on the 5000-character value stays readable.
        SCOPED_TRACE(v.substr(0, 20));
        ASSERT_TRUE(p.SetString("s", v));
        EXPECT_EQ(p.GetString("s", "default"), v);
    }
    EXPECT_TRUE(p.HasKey("i"));
}

TEST(Prefs, KeysAreExactAndCaseSensitive) {
    TempDataDir data;
    Prefs& p = Prefs::Current();
    ASSERT_TRUE(p.SetInt("Baseball Bat_PowerLevel", 3));
    EXPECT_EQ(p.GetInt("Baseball Bat_PowerLevel", 0), 3);
    // Three near misses of the stored key: a space left out, the case changed, a space added at
    // the end. Trimming or folding keys would turn one of these into a hit and return 3.
    EXPECT_EQ(p.GetInt("BaseballBat_PowerLevel", 0), 0);
    EXPECT_EQ(p.GetInt("baseball bat_powerlevel", 0), 0);
    EXPECT_EQ(p.GetInt("Baseball Bat_PowerLevel ", 0), 0);
}

struct WrongTypeCase {
    const char* stored;
    const char* readAs;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WrongTypeCase. Without it a failing case is shown as raw bytes.
void PrintTo(const WrongTypeCase& c, std::ostream* os) { *os << c.stored << " read as " << c.readAs; }

class PrefsWrongType : public ::testing::TestWithParam<WrongTypeCase> {};

TEST_P(PrefsWrongType, ReadingAsAnotherTypeGivesTheDefault) {
    TempDataDir data;
    Prefs& p = Prefs::Current();
    // Copied into a std::string so that == below compares the text and not two pointers.
    const std::string stored = GetParam().stored;
    if (stored == "int") p.SetInt("k", 5);
    if (stored == "float") p.SetFloat("k", 5.0f);
    if (stored == "string") p.SetString("k", "5");
    const std::string readAs = GetParam().readAs;
    if (readAs == "int") {
        // The default differs from the stored 5, so a store that converted between types would
        // return 5 and fail here.
        EXPECT_EQ(p.GetInt("k", -7), -7);
    } else if (readAs == "float") {
        EXPECT_EQ(p.GetFloat("k", -7.5f), -7.5f);
    } else {
        EXPECT_EQ(p.GetString("k", "dflt"), "dflt");
    }
    // Reading as the wrong type must leave the stored value in place.
    EXPECT_TRUE(p.HasKey("k"));
}

// Three types give six ordered pairs of different types; reading a value as its own type is
// covered by the round trip test.
INSTANTIATE_TEST_SUITE_P(AllPairs, PrefsWrongType,
                         ::testing::Values(WrongTypeCase{"int", "float"}, WrongTypeCase{"int", "string"},
                                           WrongTypeCase{"float", "int"}, WrongTypeCase{"float", "string"},
                                           WrongTypeCase{"string", "int"}, WrongTypeCase{"string", "float"}),
                         [](const auto& info) {
                             // Builds names such as int_as_float. GoogleTest needs each suffix to
                             // be unique and made of letters, digits and underscores.
                             return std::string(info.param.stored) + "_as_" + info.param.readAs;
                         });

TEST(Prefs, SettingAnotherTypeReplacesTheValueAndItsType) {
    TempDataDir data;
    Prefs& p = Prefs::Current();
    p.SetInt("k", 3);
    p.SetString("k", "three");
    // The int 3 is gone, not kept beside the string: a key has one value and one type, so this
    // read gets its default.
    EXPECT_EQ(p.GetInt("k", 0), 0);
    EXPECT_EQ(p.GetString("k", ""), "three");
}

TEST(Prefs, DeleteKeyGoesBackToTheDefault) {
    TempDataDir data;
    Prefs& p = Prefs::Current();
    p.SetInt("k", 3);
    EXPECT_TRUE(p.DeleteKey("k"));
    EXPECT_FALSE(p.HasKey("k"));
    EXPECT_EQ(p.GetInt("k", 11), 11);
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(p.DeleteKey("never-there"));
}

TEST(Prefs, ValuesSurviveAReopen) {
    TempDataDir data;
    Prefs::Current().SetInt("KEY_COUNT_COIN", 1234);
    Prefs::Current().SetFloat("KEY_SENSITIVITY_SWITCH", 0.75f);
    Prefs::Current().SetString("KEY_SIGNIN_DATE_TIME", "12/23/2026");
    // Started after the sets, so the count at the end covers the reopen and the reads that follow
    // it.
    LogCapture capture;
    data.ReopenPrefs();
    EXPECT_EQ(Prefs::Current().GetInt("KEY_COUNT_COIN", 0), 1234);
    EXPECT_EQ(Prefs::Current().GetFloat("KEY_SENSITIVITY_SWITCH", 1.0f), 0.75f);
    EXPECT_EQ(Prefs::Current().GetString("KEY_SIGNIN_DATE_TIME", ""), "12/23/2026");
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 0);  // a sound store is not set aside
}

TEST(Prefs, ASetSurvivesTheProcessBeingKilledRightAfter) {
    TempDataDir data;
    // Closed before the fork so that the child does not inherit an open SQLite connection.
    data.ClosePrefs();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No destructor, no close, no checkpoint: only what the commit itself wrote.
        std::unique_ptr<Prefs> p = Prefs::Open(data.prefsFile());
        // Exit code 3 means the child could not open or write, which the parent tells apart from
        // the kill it expects.
        const bool ok = p && p->SetInt("KEY_COUNT_COIN", 4321) && p->SetString("KEY_SIGNIN_DATE_TIME", "1/5/2027");
        if (!ok) ::_exit(3);
        ::kill(::getpid(), SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must have died from the signal. A normal exit would mean that a set failed or that
    // the kill did not take effect, and the reads below would then prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
    data.ReopenPrefs();
    EXPECT_EQ(Prefs::Current().GetInt("KEY_COUNT_COIN", 0), 4321);
    EXPECT_EQ(Prefs::Current().GetString("KEY_SIGNIN_DATE_TIME", ""), "1/5/2027");
}

TEST(Prefs, TwoConnectionsSeeEachOthersCommits) {
    // Every get reads the database: a value written through one connection is seen at
    // once through another without any cache in the way.
    TempDataDir data;
    // A second connection to the same file inside this process; the values 5 and 6 then cross in
    // both directions.
    std::unique_ptr<Prefs> other = Prefs::Open(data.prefsFile());
    ASSERT_NE(other, nullptr);
    Prefs::Current().SetInt("KEY_COUNT_DIAMOND", 5);
    EXPECT_EQ(other->GetInt("KEY_COUNT_DIAMOND", 0), 5);
    other->SetInt("KEY_COUNT_DIAMOND", 6);
    EXPECT_EQ(Prefs::Current().GetInt("KEY_COUNT_DIAMOND", 0), 6);
}

// Starts copies of the game that open file at the same moment and each write their own
// key; true when every copy opened the store and wrote.
bool CopiesOpenTogether(const std::filesystem::path& file, int copies) {
    // The pipe is a starting gate. Each child blocks in read until no write end is open anywhere,
    // which is why the child closes its own copy first; when the parent closes the last one, all
    // of them wake together. Callers close their store beforehand so that no connection crosses
    // the fork.
    int go[2];
    if (::pipe(go) != 0) return false;
    std::vector<pid_t> children;
    for (int copy = 0; copy < copies; ++copy) {
        const pid_t child = ::fork();
        if (child < 0) return false;
        if (child == 0) {
            ::close(go[1]);
            char start = 0;
            // End of file makes read return 0, so the byte is not filled in; any other result ends
            // the child with code 5.
            if (::read(go[0], &start, 1) != 0) ::_exit(5);  // released when the parent closes its end
            std::unique_ptr<Prefs> p = Prefs::Open(file);
            ::_exit(p && p->SetInt("KEY_COPY_" + std::to_string(copy), copy + 1) ? 0 : 3);
        }
        children.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    bool all = true;
    // Waits for every child even after one has failed, so that none is still writing when the
    // caller reopens the store and each failure is reported by number.
    for (size_t copy = 0; copy < children.size(); ++copy) {
        int status = 0;
        const bool ok = ::waitpid(children[copy], &status, 0) == children[copy] && WIFEXITED(status) &&
                        WEXITSTATUS(status) == 0;
        EXPECT_TRUE(ok) << "copy " << copy << " could not open or write the store";
        all = all && ok;
    }
    return all;
}

// Copy n wrote n + 1, so eight copies leave 1 to 8. Starting at 1 keeps the first copy's value
// apart from the default 0 of a missing key.
void ExpectEveryCopysKey(int copies) {
    for (int copy = 0; copy < copies; ++copy)
        EXPECT_EQ(Prefs::Current().GetInt("KEY_COPY_" + std::to_string(copy), 0), copy + 1) << "copy " << copy;
}

TEST(Prefs, CopiesOfTheGameStartingTogetherAllOpenANewStore) {
    // Several processes create the same store at the same moment; each must get a working
    // store and every write must land.
    constexpr int kCopies = 8;
    // Which process gets ahead depends on timing, so the race is run several times, each on a
    // fresh directory.
    constexpr int kRounds = 6;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        TempDataDir data;
        data.ClosePrefs();
        // With the file gone the children must create the store, not merely open it.
        std::filesystem::remove(data.prefsFile());
        EXPECT_TRUE(CopiesOpenTogether(data.prefsFile(), kCopies));
        data.ReopenPrefs();
        ExpectEveryCopysKey(kCopies);
    }
}

// A store written before rows carried checksums: the same table without the column.
void MakeStoreWithoutChecksums(const std::filesystem::path& file) {
    // An existing kr_prefs table would make the CREATE TABLE below fail.
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    // ASSERT_ needs a function returning void and leaves only this helper; the calling test runs
    // on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The type column holds 1 for an int, 2 for a float and 3 for a string, matching the getters
    // the upgrade test reads these rows with.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL;"
                           "CREATE TABLE kr_prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                           "WITHOUT ROWID;"
                           "PRAGMA application_id=1263685714;"
                           "INSERT INTO kr_prefs VALUES('KEY_COUNT_COIN', 1, 777), ('KEY_SIGNIN_DATE_TIME', 3, "
                           "'1/2/2027'), ('KEY_SENSITIVITY_SWITCH', 2, 0.75);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Returns -1 when the file cannot be queried, which includes a table with no checksum column. A
// result of 0 therefore shows both that the column exists and that each row has a value in it.
int64_t RowsWithoutChecksum(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    int64_t rows = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT count(*) FROM kr_prefs WHERE checksum IS NULL", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        rows = sqlite3_column_int64(s, 0);
    // The statement goes first, since sqlite3_close refuses a connection that still has one. Both
    // calls accept null, so the failed paths need no branch.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

TEST(Prefs, StoreFromBeforeChecksumsKeepsItsValuesAndGetsThem) {
    TempDataDir data;
    data.ClosePrefs();
    MakeStoreWithoutChecksums(data.prefsFile());
    LogCapture capture;
    data.ReopenPrefs();
    EXPECT_EQ(Prefs::Current().GetInt("KEY_COUNT_COIN", 0), 777);
    EXPECT_EQ(Prefs::Current().GetString("KEY_SIGNIN_DATE_TIME", ""), "1/2/2027");
    EXPECT_EQ(Prefs::Current().GetFloat("KEY_SENSITIVITY_SWITCH", 1.0f), 0.75f);
    data.ClosePrefs();
    EXPECT_EQ(RowsWithoutChecksum(data.prefsFile()), 0);
    // The second open meets rows whose checksums were filled in by the first, and must accept them
    // without an error.
    data.ReopenPrefs();
    EXPECT_EQ(Prefs::Current().GetInt("KEY_COUNT_COIN", 0), 777);
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 0);
}

TEST(Prefs, CopiesOfTheGameUpgradingAStoreTogetherAllOpenIt) {
    constexpr int kCopies = 8;
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        TempDataDir data;
        data.ClosePrefs();
        MakeStoreWithoutChecksums(data.prefsFile());
        EXPECT_TRUE(CopiesOpenTogether(data.prefsFile(), kCopies));
        data.ReopenPrefs();
        ExpectEveryCopysKey(kCopies);
        // The old value has to outlive the upgrade even with eight processes attempting it at
        // once.
        EXPECT_EQ(Prefs::Current().GetInt("KEY_COUNT_COIN", 0), 777);
    }
}

TEST(Prefs, EachTempDataDirStartsEmpty) {
    {
        // The inner scope destroys the first directory before the second is made.
        TempDataDir first;
        Prefs::Current().SetInt("KEY_LEVEL_INDEX", 9);
    }
    TempDataDir second;
    EXPECT_EQ(Prefs::Current().GetInt("KEY_LEVEL_INDEX", 0), 0);
}

TEST(Prefs, GenerationCountsInstalledStores) {
    const uint64_t before = Prefs::Generation();
    {
        TempDataDir data;
        // Only growth is checked, not its size, so a store may be installed in more than one step.
        EXPECT_GT(Prefs::Generation(), before);
        const uint64_t during = Prefs::Generation();
        data.ReopenPrefs();
        EXPECT_GT(Prefs::Generation(), during);
    }
}

TEST(Prefs, CurrentWithoutSetUpFallsBackToMemory) {
    // Takes the installed store out and keeps it alive here, so Current() finds none; it is put
    // back at the end for the tests that follow.
    std::unique_ptr<Prefs> saved = Prefs::SetCurrent(nullptr);
    {
        LogCapture capture;
        Prefs& p = Prefs::Current();
        EXPECT_TRUE(p.file().empty());
        EXPECT_TRUE(p.SetInt("k", 1));
        EXPECT_EQ(p.GetInt("k", 0), 1);
        // The fallback works but is not silent: the single call to Current() logs one error.
        EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
    }
    Prefs::SetCurrent(std::move(saved));
}

}  // namespace
}  // namespace kr
