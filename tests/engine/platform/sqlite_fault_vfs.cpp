/*
 * Puts a layer between SQLite and its default file layer (VFS) so that a test can make one kind of
 * call fail with a chosen result code. The constructor registers the layer as the default, so
 * connections opened afterwards without naming another VFS come through Open, which places a
 * FaultFile in front of the real file and hands SQLite the wrapper methods. Wrappers for calls
 * that can fail ask SqliteFaultVfs::Fails first, and the others forward directly. Open files point
 * back to the SqliteFaultVfs, so it must outlive every connection made through it.
 */
#include "sqlite_fault_vfs.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace kr {
namespace {

// SQLite tells file layers apart by name, so only one SqliteFaultVfs should be registered at a
// time.
constexpr const char* kName = "kr-fault";

// The real file follows this header in the same allocation (szOsFile covers both).
struct FaultFile {
    // Must stay the first member: SQLite holds a pointer to it, and Wrapper casts that pointer
    // back to the whole FaultFile.
    sqlite3_file base;
    SqliteFaultVfs* owner;
    bool watched;  // the database or its -wal, not a temporary file
    SqliteFaultVfs::File kind;
    // Kept per file because its version and optional entries follow the real file's table. It
    // lives as long as the open file does.
    sqlite3_io_methods methods;
};

// The + 1 steps over a whole FaultFile, not one byte: with a size of 200, a wrapper at address
// 1000 has its real file at 1200.
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<FaultFile*>(f) + 1); }
FaultFile* Wrapper(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f); }
SqliteFaultVfs* Owner(sqlite3_vfs* vfs) { return static_cast<SqliteFaultVfs*>(vfs->pAppData); }

// Files that are not watched stop at the first test, so they neither fail nor use up the calls the
// fault lets through. Calls without a position, such as Sync and Lock, are treated as touching
// byte 0, so a fault whose range starts later does not match them.
bool Fails(sqlite3_file* f, SqliteFaultVfs::Call call, int64_t offset = 0, int64_t size = 0) {
    FaultFile* w = Wrapper(f);
    return w->watched && w->owner->Fails(call, w->kind, offset, size);
}

int Rc(sqlite3_file* f) { return Wrapper(f)->owner->fault().rc; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    if (Fails(f, SqliteFaultVfs::Call::Read, offset, amount)) return Rc(f);
    return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // A failed write is lost whole: none of its bytes reach the real file.
    if (Fails(f, SqliteFaultVfs::Call::Write, offset, amount)) return Rc(f);
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    // The new length is passed as the offset, so a fault's range is compared with the size being
    // cut to.
    if (Fails(f, SqliteFaultVfs::Call::Truncate, size)) return Rc(f);
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (Fails(f, SqliteFaultVfs::Call::Sync)) return Rc(f);
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) {
    if (Fails(f, SqliteFaultVfs::Call::Lock)) return Rc(f);
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    // SQLite maps shared memory through the database file's handle, not the log's, so a fault on
    // this call has to name File::Database.
    if (Fails(f, SqliteFaultVfs::Call::ShmMap)) return Rc(f);
    return Real(f)->pMethods->xShmMap(Real(f), page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    SqliteFaultVfs* owner = Owner(vfs);
    FaultFile* w = Wrapper(f);
    w->owner = owner;
    w->watched = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)) != 0;
    w->kind = (flags & SQLITE_OPEN_WAL) ? SqliteFaultVfs::File::Wal : SqliteFaultVfs::File::Database;
    // SQLite calls xClose only on a file whose pMethods is set, so this must be null before any of
    // the early returns below.
    f->pMethods = nullptr;
    if (w->watched && owner->Fails(SqliteFaultVfs::Call::Open, w->kind)) return owner->fault().rc;
    // The create flag goes too, as it is only valid together with read-write. The open then
    // succeeds, and a test sees the failure later, when something tries to write.
    if (w->watched && (flags & SQLITE_OPEN_READWRITE) && owner->Fails(SqliteFaultVfs::Call::OpenReadOnly, w->kind))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = owner->real()->xOpen(owner->real(), name, Real(f), flags, outFlags);
    // The wrapper's own pMethods is still null here, so SQLite will not try to close a file that
    // did not open.
    if (rc != SQLITE_OK || !Real(f)->pMethods) return rc;
    const sqlite3_io_methods* real = Real(f)->pMethods;
    // Claims the real file's version and no more, so SQLite does not call a method the real file
    // lacks. With version 2 the shared memory wrappers are set and Fetch and Unfetch stay null.
    w->methods = sqlite3_io_methods{real->iVersion,
                                    Close,
                                    Read,
                                    Write,
                                    Truncate,
                                    Sync,
                                    FileSize,
                                    Lock,
                                    Unlock,
                                    CheckReservedLock,
                                    FileControl,
                                    SectorSize,
                                    DeviceCharacteristics,
                                    real->iVersion >= 2 ? ShmMap : nullptr,
                                    real->iVersion >= 2 ? ShmLock : nullptr,
                                    real->iVersion >= 2 ? ShmBarrier : nullptr,
                                    real->iVersion >= 2 ? ShmUnmap : nullptr,
                                    real->iVersion >= 3 ? Fetch : nullptr,
                                    real->iVersion >= 3 ? Unfetch : nullptr};
    f->pMethods = &w->methods;
    return SQLITE_OK;
}

// From here on the calls forward without a fault check. The real layer is passed as the first
// argument in place of v, because it expects its own structure and data there.
int Delete(sqlite3_vfs* v, const char* name, int syncDir) {
    return Owner(v)->real()->xDelete(Owner(v)->real(), name, syncDir);
}
int Access(sqlite3_vfs* v, const char* name, int flags, int* out) {
    return Owner(v)->real()->xAccess(Owner(v)->real(), name, flags, out);
}
int FullPathname(sqlite3_vfs* v, const char* name, int size, char* out) {
    return Owner(v)->real()->xFullPathname(Owner(v)->real(), name, size, out);
}
void* DlOpen(sqlite3_vfs* v, const char* name) { return Owner(v)->real()->xDlOpen(Owner(v)->real(), name); }
void DlError(sqlite3_vfs* v, int size, char* out) { Owner(v)->real()->xDlError(Owner(v)->real(), size, out); }
void (*DlSym(sqlite3_vfs* v, void* handle, const char* symbol))(void) {
    return Owner(v)->real()->xDlSym(Owner(v)->real(), handle, symbol);
}
void DlClose(sqlite3_vfs* v, void* handle) { Owner(v)->real()->xDlClose(Owner(v)->real(), handle); }
int Randomness(sqlite3_vfs* v, int size, char* out) {
    return Owner(v)->real()->xRandomness(Owner(v)->real(), size, out);
}
int Sleep(sqlite3_vfs* v, int micros) { return Owner(v)->real()->xSleep(Owner(v)->real(), micros); }
int CurrentTime(sqlite3_vfs* v, double* out) { return Owner(v)->real()->xCurrentTime(Owner(v)->real(), out); }
// On Unix the real layer answers with errno, which is why SqliteFaultVfs::Fails sets it.
int GetLastError(sqlite3_vfs* v, int size, char* out) {
    return Owner(v)->real()->xGetLastError(Owner(v)->real(), size, out);
}
int CurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) {
    return Owner(v)->real()->xCurrentTimeInt64(Owner(v)->real(), out);
}

}  // namespace

// The default layer is looked up before this one is registered; afterwards the same lookup would
// return this object and each call would forward to itself.
SqliteFaultVfs::SqliteFaultVfs(Fault fault) : fault_(fault), real_(sqlite3_vfs_find(nullptr)) {
    if (!real_) throw std::runtime_error("SqliteFaultVfs: SQLite has no default file layer");
    // Version 2 is the first to have xCurrentTimeInt64, which is set below.
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes for each file, enough for the wrapper and the real file
    // behind it.
    vfs_.szOsFile = int(sizeof(FaultFile)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = kName;
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    vfs_.xAccess = Access;
    vfs_.xFullPathname = FullPathname;
    vfs_.xDlOpen = DlOpen;
    vfs_.xDlError = DlError;
    vfs_.xDlSym = DlSym;
    vfs_.xDlClose = DlClose;
    vfs_.xRandomness = Randomness;
    vfs_.xSleep = Sleep;
    vfs_.xCurrentTime = CurrentTime;
    vfs_.xGetLastError = GetLastError;
    vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes this the default, so code under test needs no change to be routed through it.
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("SqliteFaultVfs: cannot register");
}

SqliteFaultVfs::~SqliteFaultVfs() { sqlite3_vfs_unregister(&vfs_); }

// Decides whether a call fails and counts it. The call and file kind must match first, then the
// byte range, and only then does a call count towards the skipped ones.
bool SqliteFaultVfs::Fails(Call call, File file, int64_t offset, int64_t size) {
    if (call != fault_.call || file != fault_.file) return false;
    // Last byte touched; a size of 0 counts as one byte. A write of 4096 bytes at 8192 ends at
    // 12287, so a fault starting at 12288 leaves it alone.
    const int64_t last = offset + std::max<int64_t>(size, 1) - 1;
    if (last < fault_.minOffset || offset > fault_.maxOffset) return false;
    // With skip at 3, the first three matching calls go through and the fourth and later ones
    // fail, as if the process had died after its third write.
    if (passed_ < fault_.skip) {
        ++passed_;
        return false;
    }
    ++hits_;
    // SQLite asks the system for the reason of an I/O error; give it the one a real fault has.
    switch (fault_.rc & 0xff) {
        // The low byte is the primary code: SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10,
        // SQLITE_IOERR, which takes the default branch.
        case SQLITE_FULL: errno = ENOSPC; break;
        case SQLITE_CANTOPEN: errno = EMFILE; break;
        // SQLITE_IOERR_SHMSIZE shares its low byte with the other I/O errors, so the full code is
        // compared to report a full disk.
        default: errno = (fault_.rc == SQLITE_IOERR_SHMSIZE) ? ENOSPC : EIO; break;
    }
    return true;
}

}  // namespace kr
