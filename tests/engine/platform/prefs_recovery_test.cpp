// A store file that is damaged or not ours is set aside under a dated name and a fresh
// store takes its place; the game never stops on it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/prefs.h"
#include "engine/platform/temp_data_dir.h"

namespace kr {
namespace {

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A well-formed SQLite file that holds some other program's table. A failed ASSERT in a helper
// like this leaves the helper but not the calling test.
void MakeForeignDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// The table carries the name our own store uses, so the application id is what has to give the
// file away.
void MakeDatabaseWithOtherAppId(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA application_id = 1234; CREATE TABLE kr_prefs(key, type, value);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Our own store with its table pages overwritten: the header is fine, the content is not.
void DamageOurStore(const std::filesystem::path& file) {
    {
        // The inner block closes the store before the file is read below; with the connection
        // still open, recent writes could be in the WAL and not in these bytes.
        std::unique_ptr<Prefs> p = Prefs::Open(file);
        ASSERT_NE(p, nullptr);
        for (int i = 0; i < 200; ++i) p->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    // Closing the last connection checkpoints the WAL into the file.
    std::string bytes = ReadBytes(file);
    // 200 values of 200 characters are 40,000 bytes, so there is plenty of content beyond the part
    // that stays intact.
    ASSERT_GT(bytes.size(), 8192u);
    // The first 4096 bytes stay, and with them the SQLite header. The filler changes with the
    // position: 0xA5 at 4096, 0xA2 at 4097.
    for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = char(0xA5 ^ (i * 7));
    WriteBytes(file, bytes);
}

// Our own store with one bit flipped where needle is found (plus at), as a failing flash
// cell would leave it: the file stays a well-formed database. The coins are 0x01020304 and
// the level 0x0A0B0C0D, so their values can be found in the file.
void FlipBit(const std::filesystem::path& file, const std::string& needle, size_t at, int bit) {
    {
        std::unique_ptr<Prefs> p = Prefs::Open(file);
        ASSERT_NE(p, nullptr);
        p->SetInt("KEY_CHALLENGE_INDEX", 2);
        p->SetInt("KEY_COUNT_COIN", 0x01020304);
        p->SetInt("KEY_COUNT_DIAMOND", 5);
        p->SetInt("KEY_LEVEL_INDEX", 0x0A0B0C0D);
    }
    std::string bytes = ReadBytes(file);
    // SQLite stores integers with the high byte first, so 0x01020304 stands in the file as 01 02
    // 03 04 and can be searched for like text.
    const size_t found = bytes.find(needle);
    ASSERT_NE(found, std::string::npos) << needle;
    // A second copy would make it unclear whether the flip hit live data, so the helper insists on
    // a single match.
    ASSERT_EQ(bytes.find(needle, found + 1), std::string::npos) << needle << " is in the file twice";
    // Bit 5 turns 'K' (0x4B) into 'k' (0x6B), and bit 0 turns 'N' (0x4E) into 'O' (0x4F). Bit 0 of
    // the last coin byte makes 04 into 05.
    bytes[found + at] = char(bytes[found + at] ^ (1 << bit));
    WriteBytes(file, bytes);
}

// One way to spoil a store: make writes the bad file at the given path, and reasonPart is text the
// error line has to contain.
struct BadFileCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reasonPart;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class PrefsRecovery : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(PrefsRecovery, BadFileIsSetAsideAndAFreshStoreWorks) {
    TempDataDir data;
    // The store that TempDataDir opened has to be closed before its file is removed, or the open
    // connection would go on using the deleted file.
    data.ClosePrefs();
    std::filesystem::remove(data.prefsFile());
    GetParam().make(data.prefsFile());
    // Taken before the reopening, which moves the file away.
    const std::string originalBytes = ReadBytes(data.prefsFile());

    // The name of the file set aside comes from the current clock, so a fixed time makes it
    // predictable.
    SettableClock clock(LocalDateTime{2026, 12, 23, 10, 15, 0});
    ScopedClock useClock(clock);
    LogCapture capture;
    data.ReopenPrefs();

    const auto aside = data.path() / "prefs.db.corrupt-20261223-101500";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(ReadBytes(aside), originalBytes);  // kept as it was, for a look later
    // With a single error line, the three checks below together demand that this one line names
    // the store, the new name and the reason.
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, data.prefsFile().string()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, aside.string()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, GetParam().reasonPart));

    Prefs& p = Prefs::Current();
    EXPECT_EQ(p.GetInt("KEY_COUNT_COIN", 0), 0);
    EXPECT_TRUE(p.SetInt("KEY_COUNT_COIN", 30));
    // Opening again shows that the coins reached the disk and that the fresh store passes the same
    // checks as any other.
    data.ReopenPrefs();
    EXPECT_EQ(Prefs::Current().GetInt("KEY_COUNT_COIN", 0), 30);
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);  // the fresh store is sound
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsRecovery,
    ::testing::Values(
        BadFileCase{"GarbageBytes", [](const auto& f) { WriteBytes(f, std::string(3000, '\x5a') + "not sqlite"); },
                    "not a database"},
        BadFileCase{"ShortText", [](const auto& f) { WriteBytes(f, "hello"); }, "not a database"},
        BadFileCase{"ForeignDatabase", MakeForeignDatabase, "something else"},
        BadFileCase{"OtherApplicationId", MakeDatabaseWithOtherAppId, "application id 1234"},
        BadFileCase{"DamagedPages", DamageOurStore, "damaged"},
        // "kEY_COUNT_COIN" sorts after every other key: the rows are out of order.
        BadFileCase{"WalletKeyOutOfOrder", [](const auto& f) { FlipBit(f, "KEY_COUNT_COIN", 0, 5); }, "damaged"},
        // "KEY_COUNT_COIO" still sorts between its neighbours: only the row's checksum sees it.
        BadFileCase{"WalletKeyInOrder", [](const auto& f) { FlipBit(f, "KEY_COUNT_COIN", 13, 0); }, "checksum"},
        BadFileCase{"WalletValue", [](const auto& f) { FlipBit(f, "\x01\x02\x03\x04", 3, 0); }, "checksum"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsRecoveryNames, SecondBadFileInTheSameSecondGetsAnotherName) {
    TempDataDir data;
    SettableClock clock(LocalDateTime{2026, 1, 2, 3, 4, 5});
    ScopedClock useClock(clock);
    // The clock stands still, so both rounds ask for the same dated name. The second round spoils
    // the fresh store left by the first and has to get the suffix "-2", leaving the earlier file
    // in place.
    for (int i = 0; i < 2; ++i) {
        data.ClosePrefs();
        WriteBytes(data.prefsFile(), "junk junk junk junk junk junk junk junk junk junk junk junk junk junk");
        data.ReopenPrefs();
    }
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.db.corrupt-20260102-030405"));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.db.corrupt-20260102-030405-2"));
    EXPECT_TRUE(Prefs::Current().SetInt("k", 1));
}

TEST(PrefsRecoveryNames, EntriesThatAreIntactGoIntoTheFreshStore) {
    TempDataDir data;
    data.ClosePrefs();
    std::filesystem::remove(data.prefsFile());
    // With the old file gone, the helper creates a store of exactly four entries. Bit 1 turns the
    // level's last byte from 0x0D into 0x0F, so one entry fails and three remain to be carried
    // over.
    FlipBit(data.prefsFile(), "\x0A\x0B\x0C\x0D", 3, 1);
    LogCapture capture;
    data.ReopenPrefs();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "(the first: \"KEY_LEVEL_INDEX\")"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "with the 3 entries that were intact"));
    EXPECT_EQ(Prefs::Current().GetInt("KEY_COUNT_COIN", 0), 0x01020304);
    EXPECT_EQ(Prefs::Current().GetInt("KEY_COUNT_DIAMOND", 0), 5);
    EXPECT_EQ(Prefs::Current().GetInt("KEY_CHALLENGE_INDEX", 0), 2);
    EXPECT_EQ(Prefs::Current().GetInt("KEY_LEVEL_INDEX", -1), -1);  // the damaged entry, not a guess at it
    // The rescued entries must survive another start without a new error, which shows they were
    // written properly to the fresh store.
    data.ReopenPrefs();
    EXPECT_EQ(Prefs::Current().GetInt("KEY_COUNT_COIN", 0), 0x01020304);
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
}

TEST(PrefsRecoveryNames, EmptyFileBecomesAStoreWithoutComplaint) {
    TempDataDir data;
    data.ClosePrefs();
    std::filesystem::remove(data.prefsFile());
    // SQLite takes a file of zero length for a new, empty database, so there is nothing to set
    // aside.
    WriteBytes(data.prefsFile(), "");
    LogCapture capture;
    data.ReopenPrefs();
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 0);
    EXPECT_TRUE(Prefs::Current().SetInt("k", 1));
    EXPECT_EQ(Prefs::Current().GetInt("k", 0), 1);
}

TEST(PrefsRecoveryNames, StoreThatCannotBeCreatedIsNullWithTheFileName) {
    TempDataDir data;
    // SQLite creates a missing file but not a missing directory, so this open has to fail.
    const auto file = data.path() / "missing-dir" / "prefs.db";
    LogCapture capture;
    EXPECT_EQ(Prefs::Open(file), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string()));
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

TEST(PrefsRecoveryNames, StoreLockedByAnotherProcessIsLeftAlone) {
    TempDataDir data;
    Prefs::Current().SetInt("KEY_COUNT_COIN", 77);
    data.ClosePrefs();
    // Another copy of the game holding the file exclusively.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(data.prefsFile().c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode is what
    // shuts them out.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    LogCapture capture;
    EXPECT_EQ(Prefs::Open(data.prefsFile()), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "in use"));
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    // In exclusive locking mode the commit does not give up the file lock. Closing the connection
    // does, and the reopening below depends on it.
    sqlite3_close(other);

    // A lock says nothing about the content, so no file may have been set aside.
    for (const auto& e : std::filesystem::directory_iterator(data.path()))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
    data.ReopenPrefs();
    EXPECT_EQ(Prefs::Current().GetInt("KEY_COUNT_COIN", 0), 77);
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

TEST(PrefsRecoveryNames, StoreBrokenWhileRunningGivesDefaultsAndABoundedLog) {
    TempDataDir data;
    Prefs& p = Prefs::Current();
    ASSERT_TRUE(p.SetInt("KEY_COUNT_COIN", 5));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(data.prefsFile().c_str(), &other), SQLITE_OK);
    // The table vanishes under a store that is still open, so its later reads and writes fail
    // while the game runs.
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE kr_prefs;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    LogCapture capture;
    EXPECT_EQ(p.GetInt("KEY_COUNT_COIN", -1), -1);
    EXPECT_EQ(p.GetString("KEY_SIGNIN_DATE_TIME", "d"), "d");
    EXPECT_FALSE(p.SetInt("KEY_COUNT_COIN", 6));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, data.prefsFile().string()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "KEY_COUNT_COIN"));
    for (int frame = 0; frame < 100; ++frame) p.GetInt("KEY_COUNT_COIN", 0);
    // The capture began before the three failing calls above, so the limit covers their lines as
    // well as those of the 100 reads.
    EXPECT_LE(capture.CountLevel(LogLevel::Error), 21);
    // The notice that logging stops has to appear once, not again for each further failure.
    EXPECT_EQ(capture.Count("no longer logging"), 1);

    // The next start sets the broken file aside and carries on.
    data.ReopenPrefs();
    // The store is fetched again through Current() because p was taken before the reopening.
    EXPECT_TRUE(Prefs::Current().SetInt("KEY_COUNT_COIN", 6));
    EXPECT_EQ(Prefs::Current().GetInt("KEY_COUNT_COIN", 0), 6);
}

}  // namespace
}  // namespace kr
