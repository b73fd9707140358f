#pragma once
// For tests: a fresh, empty data directory with its own preference store, made current
// for the lifetime of the object and removed afterwards.
//
//   TEST(Wallet, StartsEmpty) {
//       TempDataDir data;                       // Prefs::Current() is a new store
//       EXPECT_EQ(Prefs::Current().GetInt("KEY_COUNT_COIN", 0), 0);
//   }
#include <filesystem>
#include <memory>

namespace kr {

class Prefs;

class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    std::filesystem::path prefsFile() const;
    // Closes the current store and opens the same file again, as a restart would.
    void ReopenPrefs();
    // Closes the current store (to damage or inspect the file in between).
    void ClosePrefs();

private:
    std::filesystem::path dir_;
    std::filesystem::path previousDir_;
    std::unique_ptr<Prefs> previousPrefs_;
};

}  // namespace kr
