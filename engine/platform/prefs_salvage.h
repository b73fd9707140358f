#pragma once
// What a damaged preference store still holds that can be trusted: the rows that match the
// checksum kept with them. They go into the fresh store that replaces it, so one flipped
// bit costs the entry it hit, not the whole wallet and progress.
//
//   PrefsSalvage salvage;
//   salvage.Read(damaged);           // before the file is moved aside
//   salvage.WriteTo(fresh, error);   // once the new store exists
#include <sqlite3.h>

#include <array>
#include <string>
#include <vector>

namespace kr {

class PrefsSalvage {
public:
    PrefsSalvage() = default;
    ~PrefsSalvage();
    PrefsSalvage(const PrefsSalvage&) = delete;
    PrefsSalvage& operator=(const PrefsSalvage&) = delete;

    // Reads every row of db that matches its checksum; a read that fails part way keeps
    // the rows read before it. A store without checksums yields nothing.
    void Read(sqlite3* db);
    // Writes the rows into the (empty) store db in one transaction.
    bool WriteTo(sqlite3* db, std::string& error) const;
    size_t size() const { return rows_.size(); }

private:
    std::vector<std::array<sqlite3_value*, 3>> rows_;  // key, type, value
};

}  // namespace kr
