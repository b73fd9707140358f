#pragma once
// The key-value preference store: int, float and string values in one SQLite database.
// Every get reads the database and every set is a durable commit before it returns, so the
// wallet and progress survive a crash. Each value keeps its type: reading a key as another
// type than it was stored with gives the default.
//
// The game reaches the process-wide store through Prefs::Current(); the app opens it at
// start-up (PlatformServices::Start) and tests use TempDataDir.
//
//   Prefs& p = Prefs::Current();
//   int coins = p.GetInt("KEY_COUNT_COIN", 0);
//   p.SetInt("KEY_COUNT_COIN", coins + 10);
//
// A database file that is damaged or belongs to something else is moved aside to a dated
// name ("prefs.db.corrupt-20261223-101500") with an error line, and a fresh store starts
// with the entries of the old one that still match their checksum.
// Damaged means SQLite read the file and found it wrong (corrupt, not a database, a failed
// integrity check) or a row does not match the checksum kept with it. A file that could not
// be read or written here (full disk, no file handles, I/O errors, permissions, a broken
// -wal or -shm, another copy holding it) is refused and left exactly as it is: the game
// stops at start rather than lose the wallet.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kr {

class Prefs {
public:
    // Opens the store in file, creating it when missing and replacing it (after moving it
    // aside) when its content is not a sound store of ours. Null, with an error line naming
    // the file and the cause, when no store can be used there: the file cannot be read, the
    // file or directory cannot be written (a store SQLite could open only read-only
    // included), or another process holds the store (a sound store is never set aside).
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& file);
    // A store that lives in memory only (a fallback, never the game's normal store).
    static std::unique_ptr<Prefs> OpenInMemory();
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // False (with an error line naming the file and key) when the write did not commit.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key);
    bool DeleteKey(std::string_view key);

    // Sets that belong together (a price and what it buys) commit at once or not at all:
    // a kill, a crash or a failed write between them leaves every value as it was. Gets
    // inside see the sets made so far. Transactions nest; only the outermost one commits.
    //
    //   Prefs::Transaction t(Prefs::Current());
    //   p.SetInt("KEY_COUNT_DIAMOND", diamonds - price);
    //   p.SetInt("Eagle_IsLocked", 1);
    //   if (!t.Commit()) ...;  // nothing changed
    //
    // Ended without Commit (an early return), it rolls back.
    class Transaction {
    public:
        explicit Transaction(Prefs& prefs);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // True when every set inside has reached the disk (an inner transaction: when none
        // has failed so far); false, with everything rolled back, otherwise.
        bool Commit();

    private:
        Prefs& prefs_;
        bool open_ = false;
    };

    // Empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }

    // The process-wide store. When nothing has been opened yet an in-memory store is
    // made with an error line, so a missing set-up loses data but never crashes.
    static Prefs& Current();
    static bool HasCurrent();
    // Installs a store (null closes the current one); returns the one it replaces.
    static std::unique_ptr<Prefs> SetCurrent(std::unique_ptr<Prefs> prefs);
    // Opens file and makes it the current store; false when Open failed.
    static bool OpenCurrent(const std::filesystem::path& file);
    // Counts the stores installed so far: code that marks defaults once per store (the
    // catalogues' first items) compares it with the count it last saw.
    static uint64_t Generation();

    // The file name of the store inside the data directory.
    static constexpr const char* kFileName = "prefs.db";

private:
    enum class ValueType : int { Int = 1, Float = 2, String = 3 };

    Prefs(sqlite3* db, std::filesystem::path file);
    bool Prepare();
    // Steps the get statement for key; true when a row of the wanted type is ready.
    bool Find(std::string_view key, ValueType type);
    bool Store(std::string_view key, ValueType type, int64_t i, double d, std::string_view s);
    void ReportError(std::string_view action, std::string_view key, int rc);

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    int errorsReported_ = 0;
    int transactionDepth_ = 0;
    // A set failed inside the open transaction: it may not commit.
    bool transactionFailed_ = false;
};

}  // namespace kr
