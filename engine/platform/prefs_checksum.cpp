/*
 * Lets SQL statements compute a row's sum inside SQLite. Each call folds its arguments in order
 * into a fresh hash, type first and then content, and keeps nothing between calls. The sums are
 * stored in the rows, so a change to the byte order or the constants makes existing rows mismatch.
 */
#include "engine/platform/prefs_checksum.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>

namespace kr {
namespace {

// FNV-1a: each step is one-to-one in both the state and the byte, so a row that differs in
// a single byte always sums differently.
class Fnv1a {
public:
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
    }
    // Shifts take the lowest byte first whatever the machine's byte order: 258 goes in as 2, 1 and
    // six zeros.
    void Number(uint64_t n) {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(n >> (8 * i));
        Bytes(bytes, sizeof bytes);
    }
    // Sized, so "ab" + "c" and "a" + "bc" differ.
    void Value(sqlite3_value* v) {
        const int kind = sqlite3_value_type(v);
        Number(uint64_t(kind));
        switch (kind) {
            case SQLITE_INTEGER: Number(uint64_t(sqlite3_value_int64(v))); break;
            case SQLITE_FLOAT: {
                const double d = sqlite3_value_double(v);
                uint64_t bits = 0;
                std::memcpy(&bits, &d, sizeof bits);
                Number(bits);
                break;
            }
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const void* data = kind == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v))
                                                       : sqlite3_value_blob(v);
                // Asked after sqlite3_value_text, which may convert the text to UTF-8 and so
                // change its size.
                const int size = sqlite3_value_bytes(v);
                Number(uint64_t(size));
                // An empty blob comes back as a null pointer; its size of 0 is already in the
                // hash.
                if (data) Bytes(data, size_t(size));
                break;
            }
            default: break;
        }
    }
    int64_t Result() const { return int64_t(hash_); }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

void Checksum(sqlite3_context* context, int argc, sqlite3_value** argv) {
    Fnv1a sum;
    for (int i = 0; i < argc; ++i) sum.Value(argv[i]);
    sqlite3_result_int64(context, sum.Result());
}

}  // namespace

bool RegisterPrefsChecksum(sqlite3* db) {
    // Registration lasts only for this connection. SQLITE_DIRECTONLY keeps triggers, views and
    // schema expressions from calling the function.
    return sqlite3_create_function_v2(db, "kr_checksum", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                      nullptr, Checksum, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace kr
