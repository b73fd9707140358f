#include "engine/platform/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/durable_writes.h"
#include "engine/platform/prefs_checksum.h"
#include "engine/platform/prefs_salvage.h"

namespace kr {
namespace {

// Marks a database as our preference store ("KRPR" in the file header).
constexpr int kApplicationId = 0x4B525052;

// Durability: in WAL mode every commit appends to the -wal file. With synchronous=FULL
// that file is fsync'ed at each commit, so a set that returned survives a crash of the
// process and a power loss. synchronous=NORMAL syncs only at checkpoints: the database
// stays consistent, but the last commits before a power loss can vanish, and a purchase
// the player saw succeed must not. So FULL, paid once per set.
constexpr const char* kWalPragma = "PRAGMA journal_mode=WAL;";
constexpr const char* kSyncPragma = "PRAGMA synchronous=FULL;";

// How long a second copy of the game waits for the other to let go of the file.
constexpr std::chrono::milliseconds kLockWait{2000};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kr_prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value,"
    " checksum INTEGER) WITHOUT ROWID;";

// Bad is a file whose content SQLite read and found wrong; Unavailable is a file that could
// not be read or written here (another copy holds it, a full disk, no file handles, I/O
// errors, permissions): that says nothing about its content, so it is left exactly as it is.
enum class FileState { Ours, Empty, Bad, Busy, Unavailable };

// Resets a cached statement when a call is done with it.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() { sqlite3_reset(statement); }
};

std::unique_ptr<Prefs>& CurrentStore() {
    static std::unique_ptr<Prefs> store;
    return store;
}

uint64_t& GenerationCounter() {
    static uint64_t generation = 0;
    return generation;
}

// SQLite's message with the system's word for it ("disk I/O error: No space left on device").
// SQLite keeps that word from the last I/O or open error only, so it is asked for no other.
std::string WithSystemError(sqlite3* db, std::string message) {
    const int rc = sqlite3_errcode(db) & 0xff;
    const int osError = sqlite3_system_errno(db);
    if ((rc == SQLITE_IOERR || rc == SQLITE_CANTOPEN) && osError != 0)
        message += std::string(": ") + std::strerror(osError);
    return message;
}

std::string Cause(sqlite3* db) { return WithSystemError(db, sqlite3_errmsg(db)); }

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    error = WithSystemError(db, message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return false;
}

// Runs a statement that yields one row and returns its first column as an integer.
bool QueryInt(sqlite3* db, const char* sql, int64_t& out, std::string& error) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) out = sqlite3_column_int64(s, 0);
    }
    if (rc != SQLITE_ROW) error = sqlite3_errmsg(db);
    sqlite3_finalize(s);
    return rc == SQLITE_ROW;
}

bool IsBusy(int rc) {
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

bool IsBusy(sqlite3* db) { return IsBusy(sqlite3_errcode(db)); }

// Only these two say the bytes SQLite read are not a sound database.
bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// The state for a statement that failed: damage only when SQLite says the content is wrong.
FileState Failed(sqlite3* db, std::string& reason) {
    const int rc = sqlite3_extended_errcode(db);
    reason = Cause(db);
    if (IsBusy(rc)) return FileState::Busy;
    if (!IsDamage(rc)) return FileState::Unavailable;
    reason = "damaged: " + reason;
    return FileState::Bad;
}

// The integrity check reports a page it could not read as a line of its own ("unable to
// get the page. error code=10"): an I/O error, not damage, unless the code says corrupt.
bool CheckMetReadError(const std::string& check) {
    constexpr std::string_view kCode = "error code=";
    for (size_t at = check.find(kCode); at != std::string::npos; at = check.find(kCode, at + 1))
        if (!IsDamage(std::atoi(check.c_str() + at + kCode.size()))) return true;
    return check.find("failed to get page") != std::string::npos;
}

// The integrity check reports a list of problems; the log wants one short line.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    constexpr size_t kMax = 160;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

// Turning a file to WAL takes it exclusively, and SQLite answers "locked" at once there
// instead of calling the busy handler: two copies of the game creating the store together
// would see one of them fail. So the turn is retried for as long as a write would wait.
bool SetUp(sqlite3* db, std::string& error) {
    const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
    std::chrono::milliseconds pause{1};
    while (!Exec(db, kWalPragma, error)) {
        if (!IsBusy(db) || std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds{50});
    }
    return Exec(db, kSyncPragma, error);
}

// Stores made before rows carried a checksum lack the column; they get it when opened.
bool HasChecksums(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    const bool found = sqlite3_prepare_v2(db, "SELECT checksum FROM kr_prefs LIMIT 0", -1, &s, nullptr) == SQLITE_OK &&
                       sqlite3_step(s) == SQLITE_DONE;
    sqlite3_finalize(s);
    return found;
}

// Keys can hold any bytes; the log shows the printable ones.
std::string Printable(std::string text) {
    for (char& c : text)
        if (c < 0x20 || c == 0x7f) c = '?';
    return OneLine(std::move(text));
}

FileState CheckRows(sqlite3* db, std::string& reason) {
    sqlite3_stmt* s = nullptr;
    const char* sql =
        "SELECT count(*), min(key), (SELECT count(*) FROM kr_prefs) FROM kr_prefs "
        "WHERE checksum IS NOT kr_checksum(key, type, value)";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK || sqlite3_step(s) != SQLITE_ROW) {
        const FileState state = Failed(db, reason);
        sqlite3_finalize(s);
        return state;
    }
    const int64_t bad = sqlite3_column_int64(s, 0);
    const unsigned char* first = sqlite3_column_text(s, 1);
    const int64_t rows = sqlite3_column_int64(s, 2);
    if (bad > 0) {
        reason = "damaged: " + std::to_string(bad) + " of its " + std::to_string(rows) +
                 " entries do not match their checksum (the first: \"" +
                 Printable(first ? reinterpret_cast<const char*>(first) : "") + "\")";
    }
    sqlite3_finalize(s);
    return bad > 0 ? FileState::Bad : FileState::Ours;
}

// Gives a store of the time before checksums its column, from the rows just checked.
bool AddChecksums(sqlite3* db, std::string& error) {
    if (HasChecksums(db)) return true;
    if (!Exec(db, "BEGIN IMMEDIATE", error)) return false;
    // Another copy of the game may have added them while this one waited for the lock.
    const bool done =
        HasChecksums(db) ||
        Exec(db,
             "ALTER TABLE kr_prefs ADD COLUMN checksum INTEGER;"
             "UPDATE kr_prefs SET checksum = kr_checksum(key, type, value);",
             error);
    if (done && Exec(db, "COMMIT", error)) return true;
    std::string ignored;
    Exec(db, "ROLLBACK", ignored);
    return false;
}

FileState InspectSnapshot(sqlite3* db, std::string& reason) {
    int64_t appId = 0;
    if (!QueryInt(db, "PRAGMA application_id", appId, reason)) return Failed(db, reason);
    if (appId == 0) {
        int64_t objects = 0;
        if (!QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects, reason)) return Failed(db, reason);
        if (objects == 0) return FileState::Empty;
        reason = "a database of something else, without the preference store mark";
        return FileState::Bad;
    }
    if (appId != kApplicationId) {
        reason = "a database of something else, application id " + std::to_string(appId);
        return FileState::Bad;
    }
    sqlite3_stmt* s = nullptr;
    // integrity_check rather than quick_check: it also finds rows out of key order, which a
    // flipped bit in a key leaves and which hide the row from every lookup.
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK) return Failed(db, reason);
    std::string check;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (!check.empty()) check += "; ";
        const unsigned char* text = sqlite3_column_text(s, 0);
        check += text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return Failed(db, reason);
    if (check != "ok") {
        if (CheckMetReadError(check)) {
            reason = "a page could not be read: " + OneLine(check);
            return FileState::Unavailable;
        }
        reason = "damaged: " + OneLine(check);
        return FileState::Bad;
    }
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM kr_prefs LIMIT 0", -1, &s, nullptr) != SQLITE_OK) {
        const int prepareRc = sqlite3_extended_errcode(db);
        reason = std::string("its table is missing or wrong: ") + sqlite3_errmsg(db);
        sqlite3_finalize(s);
        // "no such table" is SQLITE_ERROR, a judgement on the content like the mark above.
        if ((prepareRc & 0xff) != SQLITE_ERROR && !IsDamage(prepareRc)) return Failed(db, reason);
        return FileState::Bad;
    }
    sqlite3_finalize(s);
    return HasChecksums(db) ? CheckRows(db, reason) : FileState::Ours;
}

// One read transaction for all the checks: another copy of the game may be creating the
// store right now, and a mark read before its commit with a table read after it would
// look like someone else's database.
FileState Inspect(sqlite3* db, std::string& reason) {
    if (!Exec(db, "BEGIN", reason)) return Failed(db, reason);
    const FileState state = InspectSnapshot(db, reason);
    std::string ignored;
    Exec(db, "ROLLBACK", ignored);
    return state;
}

// SQLite quietly opens a file it may not write read-only; every later set would fail, so
// a store like that is refused at start. The cause is asked of the system for the message.
bool IsReadOnly(sqlite3* db, const std::filesystem::path& file, std::string& error) {
    if (sqlite3_db_readonly(db, "main") != 1) return false;
    error = "it can only be opened read-only";
    if (::access(file.c_str(), W_OK) != 0) error += std::string(" (") + std::strerror(errno) + ")";
    return true;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path p = file;
    p += std::string(suffix);
    return p;
}

// Moves a bad store (with its WAL and shared-memory files) to a dated name beside it.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside) {
    const std::string stamp = ".corrupt-" + Clock::Current().Now().CompactString();
    std::error_code ec;
    aside = WithSuffix(file, stamp);
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = WithSuffix(file, stamp + "-" + std::to_string(n));
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::Error("preference store {} cannot be moved to {}: {}", file.string(), aside.string(), ec.message());
        return false;
    }
    for (const char* extra : {"-wal", "-shm"}) {
        const std::filesystem::path from = WithSuffix(file, extra);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, WithSuffix(aside, extra), ec);
        if (ec) std::filesystem::remove(from, ec);
    }
    return true;
}

// SQLite's message names the store even when its -wal or -shm file is what failed.
std::string CompanionNote(const std::filesystem::path& file) {
    std::string note;
    for (const char* extra : {"-wal", "-shm"}) {
        const std::filesystem::path companion = WithSuffix(file, extra);
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(companion, ec);
        if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
            note += " (" + companion.string() + " is not a regular file)";
    }
    return note;
}

sqlite3* OpenConnection(const std::filesystem::path& file, int flags, std::string& error) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = db ? Cause(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    if (!RegisterPrefsChecksum(db)) {
        error = Cause(db);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // A second copy of the game holding the lock briefly should not fail a write.
    sqlite3_busy_timeout(db, int(kLockWait.count()));
    return db;
}

bool Initialise(sqlite3* db, std::string& error) {
    if (!SetUp(db, error)) return false;
    return Exec(db,
                ("BEGIN IMMEDIATE;" + std::string(kSchema) + "PRAGMA application_id=" +
                 std::to_string(kApplicationId) + ";COMMIT;")
                    .c_str(),
                error);
}

// A new, empty store in file; null with error when it cannot be made.
sqlite3* Create(const std::filesystem::path& file, std::string& error) {
    sqlite3* db = OpenConnection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (db && !IsReadOnly(db, file, error) && Initialise(db, error)) return db;
    sqlite3_close(db);
    return nullptr;
}

}  // namespace

Prefs::Prefs(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

Prefs::~Prefs() {
    for (sqlite3_stmt* s : {get_, set_, has_, delete_}) sqlite3_finalize(s);
    sqlite3_close(db_);
}

std::unique_ptr<Prefs> Prefs::Open(const std::filesystem::path& file) {
    std::error_code ec;
    std::string error;
    if (std::filesystem::exists(file, ec)) {
        sqlite3* db = OpenConnection(file, SQLITE_OPEN_READWRITE, error);
        if (!db) {
            // Unreadable (permissions, I/O): nothing says its content is bad, so keep it.
            Log::Error("preference store {} cannot be opened: {}", file.string(), error);
            return nullptr;
        }
        std::string reason;
        const FileState state = Inspect(db, reason);
        if (state == FileState::Ours || state == FileState::Empty) {
            if (!IsReadOnly(db, file, error) &&
                (state == FileState::Ours ? SetUp(db, error) && AddChecksums(db, error) : Initialise(db, error))) {
                std::unique_ptr<Prefs> prefs(new Prefs(db, file));
                if (prefs->Prepare()) return prefs;
                return nullptr;
            }
            // A sound store that cannot be written here (read-only file, full disk): keep it.
            Log::Error("preference store {} cannot be opened for writing: {}", file.string(), error);
            sqlite3_close(db);
            return nullptr;
        }
        PrefsSalvage salvage;
        if (state == FileState::Bad) salvage.Read(db);
        sqlite3_close(db);
        if (state == FileState::Busy) {
            // Locked by another copy of the game: its data is fine, so leave the file alone.
            Log::Error("preference store {} is in use by another process: {}", file.string(), reason);
            return nullptr;
        }
        if (state == FileState::Unavailable) {
            Log::Error("preference store {} cannot be used: {}{}; the file is left as it is", file.string(), reason,
                       CompanionNote(file));
            return nullptr;
        }
        std::filesystem::path aside;
        if (!MoveAside(file, aside)) return nullptr;
        sqlite3* fresh = Create(file, error);
        if (!fresh) {
            Log::Error("preference store {} is unusable ({}); moved it to {} but a fresh store cannot be created: {}",
                       file.string(), reason, aside.string(), error);
            return nullptr;
        }
        std::string carried;
        if (salvage.size() > 0)
            carried = salvage.WriteTo(fresh, error)
                          ? " with the " + std::to_string(salvage.size()) + " entries that were intact"
                          : " (the entries that were intact cannot be copied: " + error + ")";
        Log::Error("preference store {} is unusable ({}); moved it to {} and started a fresh store{}", file.string(),
                   reason, aside.string(), carried);
        std::unique_ptr<Prefs> prefs(new Prefs(fresh, file));
        if (!prefs->Prepare()) return nullptr;
        return prefs;
    }
    sqlite3* db = Create(file, error);
    if (!db) {
        Log::Error("preference store {} cannot be created: {}", file.string(), error);
        return nullptr;
    }
    std::unique_ptr<Prefs> prefs(new Prefs(db, file));
    if (!prefs->Prepare()) return nullptr;
    return prefs;
}

std::unique_ptr<Prefs> Prefs::OpenInMemory() {
    std::string error;
    sqlite3* db = OpenConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db || !Initialise(db, error)) {
        Log::Error("preference store in memory cannot be created: {}", error);
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<Prefs> prefs(new Prefs(db, {}));
    if (!prefs->Prepare()) return nullptr;
    return prefs;
}

bool Prefs::Prepare() {
    struct Item {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Item items[] = {
        {&get_, "SELECT type, value FROM kr_prefs WHERE key = ?1"},
        {&set_,
         "INSERT INTO kr_prefs(key, type, value, checksum) VALUES(?1, ?2, ?3, kr_checksum(?1, ?2, ?3)) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value, checksum = excluded.checksum"},
        {&has_, "SELECT 1 FROM kr_prefs WHERE key = ?1"},
        {&delete_, "DELETE FROM kr_prefs WHERE key = ?1"},
    };
    for (const Item& item : items) {
        const int rc = sqlite3_prepare_v3(db_, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.statement, nullptr);
        if (rc != SQLITE_OK) {
            Log::Error("preference store {}: cannot prepare \"{}\": {}", file_.string(), item.sql, sqlite3_errmsg(db_));
            return false;
        }
    }
    return true;
}

void Prefs::ReportError(std::string_view action, std::string_view key, int rc) {
    // A disk that fails keeps failing on every get of every frame: say so a few times only.
    constexpr int kMaxReported = 20;
    if (errorsReported_ > kMaxReported) return;
    if (++errorsReported_ > kMaxReported) {
        Log::Error("preference store {}: more errors follow; no longer logging them",
                   file_.empty() ? "(memory)" : file_.string());
        return;
    }
    Log::Error("preference store {}: {} of key \"{}\" failed: {} ({})", file_.empty() ? "(memory)" : file_.string(),
               action, key, sqlite3_errmsg(db_), sqlite3_errstr(rc));
}

bool Prefs::Find(std::string_view key, ValueType type) {
    sqlite3_bind_text(get_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        return sqlite3_column_int(get_, 0) == int(type) && sqlite3_column_type(get_, 1) != SQLITE_NULL;
    }
    if (rc != SQLITE_DONE) ReportError("read", key, rc);
    return false;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    StatementUse use{get_};
    if (!Find(key, ValueType::Int)) return defaultValue;
    return int(sqlite3_column_int64(get_, 1));
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    StatementUse use{get_};
    if (!Find(key, ValueType::Float)) return defaultValue;
    return float(sqlite3_column_double(get_, 1));
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    StatementUse use{get_};
    if (!Find(key, ValueType::String)) return std::string(defaultValue);
    const auto* text = static_cast<const char*>(sqlite3_column_blob(get_, 1));
    const int size = sqlite3_column_bytes(get_, 1);
    return text ? std::string(text, size_t(size)) : std::string();
}

bool Prefs::Store(std::string_view key, ValueType type, int64_t i, double d, std::string_view s) {
    // Inside a transaction that could not begin, a set would commit on its own.
    if (transactionDepth_ > 0 && transactionFailed_) {
        ReportError("write", key, SQLITE_ABORT);
        return false;
    }
    StatementUse use{set_};
    sqlite3_bind_text(set_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(set_, 2, int(type));
    switch (type) {
        case ValueType::Int: sqlite3_bind_int64(set_, 3, i); break;
        case ValueType::Float: sqlite3_bind_double(set_, 3, d); break;
        case ValueType::String: sqlite3_bind_text(set_, 3, s.data(), int(s.size()), SQLITE_STATIC); break;
    }
    const int rc = sqlite3_step(set_);
    if (rc == SQLITE_DONE) {
        // Inside a transaction the durable write is its commit.
        if (transactionDepth_ == 0) PersistDataDirectory();
        return true;
    }
    ReportError("write", key, rc);
    if (transactionDepth_ > 0) transactionFailed_ = true;
    return false;
}

bool Prefs::SetInt(std::string_view key, int value) { return Store(key, ValueType::Int, value, 0, {}); }
bool Prefs::SetFloat(std::string_view key, float value) { return Store(key, ValueType::Float, 0, value, {}); }
bool Prefs::SetString(std::string_view key, std::string_view value) {
    // A non-null pointer even for an empty value, so it is stored as '' rather than NULL.
    return Store(key, ValueType::String, 0, 0, value.data() ? value : std::string_view("", 0));
}

bool Prefs::HasKey(std::string_view key) {
    StatementUse use{has_};
    sqlite3_bind_text(has_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(has_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportError("lookup", key, rc);
    return rc == SQLITE_ROW;
}

bool Prefs::DeleteKey(std::string_view key) {
    StatementUse use{delete_};
    sqlite3_bind_text(delete_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(delete_);
    if (rc == SQLITE_DONE) {
        if (transactionDepth_ == 0) PersistDataDirectory();
        return true;
    }
    ReportError("delete", key, rc);
    if (transactionDepth_ > 0) transactionFailed_ = true;
    return false;
}

Prefs::Transaction::Transaction(Prefs& prefs) : prefs_(prefs), open_(true) {
    if (prefs_.transactionDepth_++ > 0) return;
    prefs_.transactionFailed_ = false;
    std::string error;
    if (!Exec(prefs_.db_, "BEGIN IMMEDIATE", error)) {
        Log::Error("preference store {}: cannot begin a transaction: {}",
                   prefs_.file_.empty() ? "(memory)" : prefs_.file_.string(), error);
        prefs_.transactionFailed_ = true;
    }
}

Prefs::Transaction::~Transaction() {
    if (!open_) return;
    // Left without Commit: whatever was set inside is undone.
    prefs_.transactionFailed_ = true;
    Commit();
}

bool Prefs::Transaction::Commit() {
    if (!open_) return false;
    open_ = false;
    if (--prefs_.transactionDepth_ > 0) return !prefs_.transactionFailed_;
    sqlite3* db = prefs_.db_;
    std::string error;
    const bool inTransaction = sqlite3_get_autocommit(db) == 0;
    if (!prefs_.transactionFailed_ && inTransaction && Exec(db, "COMMIT", error)) {
        PersistDataDirectory();
        return true;
    }
    if (!prefs_.transactionFailed_)
        Log::Error("preference store {}: a transaction did not commit ({}); none of its values changed",
                   prefs_.file_.empty() ? "(memory)" : prefs_.file_.string(),
                   inTransaction ? error : "it was not open");
    // A failed COMMIT may leave the transaction open; a failed write may have ended it.
    std::string ignored;
    if (sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK", ignored);
    prefs_.transactionFailed_ = false;
    return false;
}

Prefs& Prefs::Current() {
    std::unique_ptr<Prefs>& store = CurrentStore();
    if (!store) {
        Log::Error("preference store: none has been opened; keeping values in memory until exit");
        store = OpenInMemory();
        ++GenerationCounter();
        if (!store) std::abort();  // SQLite cannot even allocate: nothing sensible is left
    }
    return *store;
}

bool Prefs::HasCurrent() { return CurrentStore() != nullptr; }

std::unique_ptr<Prefs> Prefs::SetCurrent(std::unique_ptr<Prefs> prefs) {
    std::unique_ptr<Prefs> previous = std::move(CurrentStore());
    CurrentStore() = std::move(prefs);
    ++GenerationCounter();
    return previous;
}

bool Prefs::OpenCurrent(const std::filesystem::path& file) {
    std::unique_ptr<Prefs> prefs = Open(file);
    if (!prefs) return false;
    SetCurrent(std::move(prefs));
    return true;
}

uint64_t Prefs::Generation() { return GenerationCounter(); }

}  // namespace kr
