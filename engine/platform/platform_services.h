#pragma once
// Start-up of the platform services: picks the data directory (the default one, or the
// app's --data-dir) and opens the preference store in it as Prefs::Current().
//
//   if (!PlatformServices::Start(options.dataDir)) return 1;  // the error line is written
#include <filesystem>

namespace kr {

class PlatformServices {
public:
    // dataDir empty means DataDirectory::DefaultPath(). False when the directory cannot be
    // used or no store can be made in it; one error line names the directory or file.
    static bool Start(const std::filesystem::path& dataDir = {});
    // Closes the preference store.
    static void Stop();
};

}  // namespace kr
