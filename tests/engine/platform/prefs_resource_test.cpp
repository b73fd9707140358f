// A sound store that cannot be read or written here (full disk, no file handles, I/O
// errors, a file or directory it may not write) is refused with an error naming the file
// and the cause, and left byte for byte as it was: the next start with the trouble gone
// finds the wallet.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/temp_data_dir.h"
#include "sqlite_fault_vfs.h"

namespace kr {
namespace {

constexpr int kCoins = 4321;

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A closed store holding a wallet, as a previous session leaves it.
std::string MakeWallet(TempDataDir& data) {
    Prefs::Current().SetInt("KEY_COUNT_COIN", kCoins);
    Prefs::Current().SetString("KEY_SIGNIN_DATE_TIME", "1/2/2027");
    data.ClosePrefs();
    return ReadBytes(data.prefsFile());
}

// The file as it was, nothing set aside, and the wallet there on a normal start.
void ExpectWalletKept(TempDataDir& data, const std::string& bytes) {
    EXPECT_EQ(ReadBytes(data.prefsFile()), bytes) << "the store file was changed";
    for (const auto& e : std::filesystem::directory_iterator(data.path()))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
    data.ReopenPrefs();
    EXPECT_EQ(Prefs::Current().GetInt("KEY_COUNT_COIN", 0), kCoins);
    EXPECT_EQ(Prefs::Current().GetString("KEY_SIGNIN_DATE_TIME", ""), "1/2/2027");
}

struct FaultCase {
    const char* name;
    SqliteFaultVfs::Fault fault;
    const char* cause;  // part of the error line
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class PrefsResourceFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PrefsResourceFault, SoundStoreIsRefusedAndLeftAsItIs) {
    TempDataDir data;
    const std::string bytes = MakeWallet(data);
    {
        SqliteFaultVfs fault(GetParam().fault);
        LogCapture capture;
        EXPECT_EQ(Prefs::Open(data.prefsFile()), nullptr);
        EXPECT_GT(fault.hits(), 0) << "the fault was never met";
        EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, data.prefsFile().string()));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, GetParam().cause));
    }
    ExpectWalletKept(data, bytes);
}

using Call = SqliteFaultVfs::Call;
using File = SqliteFaultVfs::File;

INSTANTIATE_TEST_SUITE_P(
    Faults, PrefsResourceFault,
    ::testing::Values(
        // A full disk: the shared-memory file cannot grow.
        FaultCase{"DiskFullForTheSharedMemory",
                  {Call::ShmMap, File::Database, SQLITE_IOERR_SHMSIZE},
                  "No space left on device"},
        // Too few file handles: the store opens, its -wal does not.
        FaultCase{"NoHandleForTheWal", {Call::Open, File::Wal, SQLITE_CANTOPEN}, "Too many open files"},
        FaultCase{"NoHandleForTheStore", {Call::Open, File::Database, SQLITE_CANTOPEN}, "Too many open files"},
        FaultCase{"ReadErrorOnTheHeader", {Call::Read, File::Database, SQLITE_IOERR_READ}, "disk I/O error"},
        // Pages past the first are read by the integrity check first.
        FaultCase{"ReadErrorDuringTheCheck", {Call::Read, File::Database, SQLITE_IOERR_READ, 4096}, "disk I/O error"},
        FaultCase{"LockFails", {Call::Lock, File::Database, SQLITE_IOERR_LOCK}, "disk I/O error"},
        FaultCase{"ReadOnlyFile", {Call::OpenReadOnly, File::Database, SQLITE_OK}, "read-only"}),
    [](const auto& info) { return std::string(info.param.name); });

// The integrity check reports a page it could not read as a line of its result rather than
// as an error. A free page shows it: no scan of the table reads one.
TEST(PrefsResource, FreePageThatCannotBeReadIsNotDamage) {
    TempDataDir data;
    for (int i = 0; i < 100; ++i) Prefs::Current().SetString("filler" + std::to_string(i), std::string(500, 'f'));
    for (int i = 0; i < 100; ++i) Prefs::Current().DeleteKey("filler" + std::to_string(i));
    const std::string bytes = MakeWallet(data);
    ASSERT_GT(bytes.size(), 100u);
    const auto byte = [&](size_t i) { return uint32_t(uint8_t(bytes[i])); };
    const uint32_t pageSize = byte(16) << 8 | byte(17);
    const uint32_t firstFreeTrunk = byte(32) << 24 | byte(33) << 16 | byte(34) << 8 | byte(35);
    ASSERT_GT(firstFreeTrunk, 1u) << "the store has no free page";
    const int64_t at = int64_t(firstFreeTrunk - 1) * pageSize;
    {
        SqliteFaultVfs fault({Call::Read, File::Database, SQLITE_IOERR_READ, at, at + pageSize - 1});
        LogCapture capture;
        EXPECT_EQ(Prefs::Open(data.prefsFile()), nullptr);
        EXPECT_GT(fault.hits(), 0);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "a page could not be read"));
    }
    ExpectWalletKept(data, bytes);
}

TEST(PrefsResource, WalThatIsADirectoryIsNamed) {
    TempDataDir data;
    const std::string bytes = MakeWallet(data);
    const auto wal = data.path() / "prefs.db-wal";
    ASSERT_TRUE(std::filesystem::create_directory(wal));
    {
        LogCapture capture;
        EXPECT_EQ(Prefs::Open(data.prefsFile()), nullptr);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, wal.string() + " is not a regular file"));
    }
    std::filesystem::remove(wal);
    ExpectWalletKept(data, bytes);
}

// Real handle limits, low to high, each in a child so the test keeps its own: the child
// either opens the store and finds the wallet, or is refused.
TEST(PrefsResource, TooFewFileHandlesNeverSetTheStoreAside) {
    TempDataDir data;
    const std::string bytes = MakeWallet(data);
    int refused = 0;
    for (int extra = 0; extra < 5; ++extra) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int lowestFree = ::open("/dev/null", O_RDONLY);
            ::close(lowestFree);
            const rlimit limit{rlim_t(lowestFree + extra), rlim_t(lowestFree + extra)};
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(5);
            std::unique_ptr<Prefs> p = Prefs::Open(data.prefsFile());
            if (!p) ::_exit(1);
            ::_exit(p->GetInt("KEY_COUNT_COIN", 0) == kCoins ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const int rc = WEXITSTATUS(status);
        EXPECT_TRUE(rc == 0 || rc == 1) << "with " << extra << " spare handles the child ended with " << rc;
        if (rc == 1) {
            ++refused;
            EXPECT_EQ(ReadBytes(data.prefsFile()), bytes) << "with " << extra << " spare handles";
        }
    }
    EXPECT_GE(refused, 2) << "the limits never refused the store (no handle for the store, then for its -wal)";
    ExpectWalletKept(data, bytes);
}

bool SetImmutable(const std::filesystem::path& file, bool on, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    int flags = 0;
    bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (!ok) error = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return ok;
}

TEST(PrefsResource, ImmutableStoreIsRefused) {
    TempDataDir data;
    const std::string bytes = MakeWallet(data);
    std::string error;
    if (!SetImmutable(data.prefsFile(), true, error))
        GTEST_SKIP() << "cannot mark " << data.prefsFile() << " immutable here (" << error << ")";
    {
        LogCapture capture;
        EXPECT_EQ(Prefs::Open(data.prefsFile()), nullptr);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, data.prefsFile().string()));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "read-only (Operation not permitted)"));
    }
    ASSERT_TRUE(SetImmutable(data.prefsFile(), false, error)) << error;
    ExpectWalletKept(data, bytes);
}

struct ModeCase {
    const char* name;
    std::filesystem::perms dir;
    std::filesystem::perms file;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class PrefsNotWritable : public ::testing::TestWithParam<ModeCase> {};

// Modes stop a player, not root: as root the open runs in a child that has become "nobody".
TEST_P(PrefsNotWritable, StoreThePlayerMayNotWriteIsRefused) {
    TempDataDir data;
    const std::string bytes = MakeWallet(data);
    std::filesystem::permissions(data.prefsFile(), GetParam().file);
    std::filesystem::permissions(data.path(), GetParam().dir);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 &&
            (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(5);
        LogCapture capture;
        if (Prefs::Open(data.prefsFile())) ::_exit(2);
        ::_exit(capture.Contains(LogLevel::Error, data.prefsFile().string()) ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::filesystem::permissions(data.path(), std::filesystem::perms::owner_all);
    std::filesystem::permissions(data.prefsFile(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 5) << "could not become another user";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the store opened although it cannot be written";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "no error line named the store";
    ExpectWalletKept(data, bytes);
}

using P = std::filesystem::perms;

INSTANTIATE_TEST_SUITE_P(Modes, PrefsNotWritable,
                         ::testing::Values(ModeCase{"ReadOnlyFile", P::all,
                                                    P::owner_read | P::group_read | P::others_read},
                                           ModeCase{"ReadOnlyDirectory",
                                                    P::owner_read | P::owner_exec | P::group_read | P::group_exec |
                                                        P::others_read | P::others_exec,
                                                    P::all}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kr
