#pragma once
// A checksum for each row of the preference store, kept in the row and checked when the
// store opens. SQLite's own check covers the shape of the pages, not what they hold: one
// bit flipped in a key or a value leaves a well-formed database that has lost the wallet.
//
//   RegisterPrefsChecksum(db);
//   SELECT key FROM kr_prefs WHERE checksum IS NOT kr_checksum(key, type, value);
struct sqlite3;

namespace kr {

// Makes kr_checksum(key, type, value) known to db: a 64-bit integer that any change of
// one byte of the three changes. False when SQLite refuses it.
bool RegisterPrefsChecksum(sqlite3* db);

}  // namespace kr
