// Sets inside one transaction reach the store together or not at all: a price and what it
// buys must never part, whether the process dies between them or a write fails.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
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

// The game killed after any number of its writes to the log of commits: a restart finds
// the purchase whole or not at all, and Commit said which.
TEST(PrefsTransaction, AKillAtAnyWriteLeavesAllOrNothing) {
    bool sawBefore = false, sawAfter = false;
    for (int writes = 0; writes < 8; ++writes) {
        SCOPED_TRACE(writes);
        TempDataDir data;
        Prefs::Current().SetInt(kDiamonds, 500);
        data.ClosePrefs();
        bool committed = false;
        {
            SqliteFaultVfs kill({SqliteFaultVfs::Call::Write, SqliteFaultVfs::File::Wal, SQLITE_IOERR_WRITE, 0,
                                 INT64_MAX, writes});
            LogCapture quiet;
            data.ReopenPrefs();
            Prefs::Transaction t(Prefs::Current());
            Prefs::Current().SetInt(kDiamonds, 140);
            Prefs::Current().SetInt(kUnlocked, 1);
            committed = t.Commit();
            data.ClosePrefs();
        }
        data.ReopenPrefs();
        const Wallet w = Read();
        if (committed) {
            EXPECT_TRUE(w.diamonds == 140 && w.unlocked == 1) << w.diamonds << " " << w.unlocked;
        } else {
            EXPECT_TRUE(w.diamonds == 500 && w.unlocked == 0) << w.diamonds << " " << w.unlocked;
        }
        (committed ? sawAfter : sawBefore) = true;
    }
    EXPECT_TRUE(sawBefore && sawAfter) << "the kills did not fall on both sides of the commit";
}

// Another copy of the game holds the write lock for longer than a write waits: the sets
// inside are refused rather than committed one by one.
TEST(PrefsTransaction, OneThatCannotBeginRefusesItsSets) {
    TempDataDir data;
    Prefs::Current().SetInt(kDiamonds, 500);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(data.prefsFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture capture;
        Prefs::Transaction t(Prefs::Current());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot begin"));
        EXPECT_FALSE(Prefs::Current().SetInt(kDiamonds, 140));
        EXPECT_FALSE(t.Commit());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(Read().diamonds, 500);
    EXPECT_TRUE(Prefs::Current().SetInt(kDiamonds, 140));  // outside one, sets go through again
}

}  // namespace
}  // namespace kr
