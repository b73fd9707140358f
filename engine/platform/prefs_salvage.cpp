/*
 * Carries rows whose checksum still matches from one database to another. Read copies them into
 * memory that rows_ owns until destruction, so the source can be closed before WriteTo runs.
 * WriteTo inserts them in one transaction, all or none.
 */
#include "engine/platform/prefs_salvage.h"

namespace kr {

PrefsSalvage::~PrefsSalvage() {
    for (const auto& row : rows_)
        for (sqlite3_value* v : row) sqlite3_value_free(v);
}

void PrefsSalvage::Read(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    const char* sql = "SELECT key, type, value FROM kr_prefs WHERE checksum IS kr_checksum(key, type, value)";
    // Also fails when kr_checksum is not registered on db; then no rows are added.
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return;
    }
    // Any result but a row ends the loop, so rows read before an error are kept.
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::array<sqlite3_value*, 3> row{};
        bool copied = true;
        // A column value lasts only until the next step, hence the copy. Slots start null, which
        // sqlite3_value_free ignores if a copy fails.
        for (int i = 0; i < 3; ++i) copied = (row[i] = sqlite3_value_dup(sqlite3_column_value(s, i))) && copied;
        if (copied) {
            rows_.push_back(row);
        } else {
            for (sqlite3_value* v : row) sqlite3_value_free(v);
        }
    }
    sqlite3_finalize(s);
}

bool PrefsSalvage::WriteTo(sqlite3* db, std::string& error) const {
    if (rows_.empty()) return true;
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db,
                                "INSERT OR REPLACE INTO kr_prefs(key, type, value, checksum) "
                                "VALUES(?1, ?2, ?3, kr_checksum(?1, ?2, ?3))",
                                -1, &s, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < rows_.size(); ++i) {
        for (int c = 0; c < 3; ++c) sqlite3_bind_value(s, c + 1, rows_[i][size_t(c)]);
        rc = sqlite3_step(s) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    // Read before the ROLLBACK, which would replace the message.
    error = sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace kr
