/*
 * Swaps two process-wide settings, the current data directory and the current preference store,
 * for ones in a new temporary directory, and puts the old ones back on destruction. The directory
 * is switched first and the store opened inside it; any step that fails throws.
 */
#include "engine/platform/temp_data_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/platform/data_directory.h"
#include "engine/platform/prefs.h"

namespace kr {

TempDataDir::TempDataDir() {
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    std::string pattern = (tmp / "kickrider-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern then holds the real path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("TempDataDir: mkdtemp failed for " + pattern);
    dir_ = pattern;
    previousDir_ = DataDirectory::Current();
    if (!DataDirectory::Use(dir_)) throw std::runtime_error("TempDataDir: cannot use " + dir_.string());
    std::unique_ptr<Prefs> prefs = Prefs::Open(prefsFile());
    if (!prefs) throw std::runtime_error("TempDataDir: cannot open " + prefsFile().string());
    previousPrefs_ = Prefs::SetCurrent(std::move(prefs));
}

TempDataDir::~TempDataDir() {
    // Restoring the old store first lets go of the temporary one before its directory is deleted.
    Prefs::SetCurrent(std::move(previousPrefs_));
    if (previousDir_.empty() || !DataDirectory::Use(previousDir_)) DataDirectory::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::filesystem::path TempDataDir::prefsFile() const { return dir_ / Prefs::kFileName; }

void TempDataDir::ReopenPrefs() {
    Prefs::SetCurrent(nullptr);
    if (!Prefs::OpenCurrent(prefsFile())) throw std::runtime_error("TempDataDir: cannot reopen " + prefsFile().string());
}

void TempDataDir::ClosePrefs() { Prefs::SetCurrent(nullptr); }

}  // namespace kr
