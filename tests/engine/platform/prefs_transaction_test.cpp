// Sets inside one transaction reach the store together or not at all: a price and what it
// buys must never part, whether the process dies between them or a write fails.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/prefs.h"
#include "engine/platform/temp_data_dir.h"
#include "sqlite_fault_vfs.h"

namespace kr {
namespace {

constexpr const char* kDiamonds = "KEY_COUNT_DIAMOND";
constexpr const char* kUnlocked = "Eagle_IsLocked";

struct Wallet {
    int diamonds;
    int unlocked;
};

Wallet Read() { return {Prefs::Current().GetInt(kDiamonds, 0), Prefs::Current().GetInt(kUnlocked, 0)}; }

TEST(PrefsTransaction, CommitsEverySetTogether) {
    TempDataDir data;
    Prefs::Current().SetInt(kDiamonds, 500);
    {
        Prefs::Transaction t(Prefs::Current());
        Prefs::Current().SetInt(kDiamonds, 140);
        EXPECT_EQ(Prefs::Current().GetInt(kDiamonds, 0), 140) << "a get inside sees the set before it";
        Prefs::Current().SetInt(kUnlocked, 1);
        EXPECT_TRUE(t.Commit());
    }
    data.ReopenPrefs();
    EXPECT_EQ(Read().diamonds, 140);
    EXPECT_EQ(Read().unlocked, 1);
}

TEST(PrefsTransaction, LeftWithoutCommitChangesNothing) {
    TempDataDir data;
    Prefs::Current().SetInt(kDiamonds, 500);
    {
        Prefs::Transaction t(Prefs::Current());
        Prefs::Current().SetInt(kDiamonds, 140);
        Prefs::Current().SetInt(kUnlocked, 1);
    }
    EXPECT_EQ(Read().diamonds, 500);
    EXPECT_EQ(Read().unlocked, 0);
}

TEST(PrefsTransaction, InnerTransactionsCommitWithTheOuterOne) {
    TempDataDir data;
    {
        Prefs::Transaction outer(Prefs::Current());
        {
            Prefs::Transaction inner(Prefs::Current());
            Prefs::Current().SetInt(kDiamonds, 7);
            EXPECT_TRUE(inner.Commit());
        }
        Prefs::Current().SetInt(kUnlocked, 1);
    }  // the outer one is dropped: the inner set goes with it
    EXPECT_EQ(Read().diamonds, 0);
    EXPECT_EQ(Read().unlocked, 0);
    {
        Prefs::Transaction outer(Prefs::Current());
        { Prefs::Transaction inner(Prefs::Current()); }  // dropped inside: the whole is void
        Prefs::Current().SetInt(kUnlocked, 1);
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(Read().unlocked, 0);
}

// The process is killed after the first of the two sets: a restart finds neither.
TEST(PrefsTransaction, KillBetweenTheSetsLeavesBothUnset) {
    TempDataDir data;
    Prefs::Current().SetInt(kDiamonds, 500);
    data.ClosePrefs();  // the child opens the store as a second run of the game would
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::unique_ptr<Prefs> prefs = Prefs::Open(data.prefsFile());
        if (!prefs) _exit(2);
        Prefs::Transaction t(*prefs);
        prefs->SetInt(kDiamonds, 140);
        _exit(0);  // killed before the unlock is written
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    data.ReopenPrefs();
    EXPECT_EQ(Read().diamonds, 500);
    EXPECT_EQ(Read().unlocked, 0);
}

// A disk that fails at the commit: Commit says so and the store keeps its old values.
TEST(PrefsTransaction, FailedCommitRollsBackAndSaysSo) {
    TempDataDir data;
    Prefs::Current().SetInt(kDiamonds, 500);
    data.ClosePrefs();
    {
        SqliteFaultVfs fault({SqliteFaultVfs::Call::Sync, SqliteFaultVfs::File::Wal, SQLITE_IOERR_FSYNC});
        data.ReopenPrefs();
        {
            Prefs::Transaction t(Prefs::Current());
            Prefs::Current().SetInt(kDiamonds, 140);
            Prefs::Current().SetInt(kUnlocked, 1);
            EXPECT_FALSE(t.Commit());
        }
        EXPECT_GT(fault.hits(), 0);
        data.ClosePrefs();
    }
    data.ReopenPrefs();
    EXPECT_EQ(Read().diamonds, 500);
    EXPECT_EQ(Read().unlocked, 0);
}

}  // namespace
}  // namespace kr
