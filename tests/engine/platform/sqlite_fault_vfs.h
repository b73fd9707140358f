#pragma once
// For tests: a SQLite file layer over the system's own that fails chosen calls the way a
// full disk, a lack of file handles, a failing disk or a file the process may not write
// would. While it lives it is SQLite's default, so every connection opened goes through it.
//
//   SqliteFaultVfs fault({SqliteFaultVfs::Call::ShmMap, SqliteFaultVfs::File::Database, SQLITE_IOERR_SHMSIZE});
//   EXPECT_EQ(Prefs::Open(file), nullptr);
//   EXPECT_GT(fault.hits(), 0);
#include <sqlite3.h>

#include <cstdint>

namespace kr {

class SqliteFaultVfs {
public:
    enum class Call {
        Open,          // opening the file fails with rc
        OpenReadOnly,  // the file opens read-only, as SQLite does when it may not write it
        Read,          // reads at or past minOffset fail with rc
        Write,
        Sync,
        Truncate,
        Lock,
        ShmMap,  // mapping the shared-memory (-shm) file of the database
    };
    enum class File { Database, Wal };
    struct Fault {
        Call call;
        File file;
        int rc = SQLITE_IOERR;
        // Reads, writes and truncations touching [minOffset, maxOffset] only.
        int64_t minOffset = 0;
        int64_t maxOffset = INT64_MAX;
        // The first calls it covers pass and every later one fails, as if the game were
        // killed after that many.
        int skip = 0;
    };

    explicit SqliteFaultVfs(Fault fault);
    ~SqliteFaultVfs();
    SqliteFaultVfs(const SqliteFaultVfs&) = delete;
    SqliteFaultVfs& operator=(const SqliteFaultVfs&) = delete;

    // How many calls the fault has failed so far.
    int hits() const { return hits_; }

    // For the file layer's functions: true (counted, with errno set as the system would)
    // when the call fails.
    bool Fails(Call call, File file, int64_t offset = 0, int64_t size = 0);
    sqlite3_vfs* real() const { return real_; }
    const Fault& fault() const { return fault_; }

private:
    Fault fault_;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    int hits_ = 0;
    int passed_ = 0;
};

}  // namespace kr
