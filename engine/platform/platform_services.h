#pragma once
// Start-up of the platform services: picks the data directory (the default one, or the
// app's --data-dir), starts the log file there and opens the preference store in it as
// Prefs::Current().
//
//   if (!PlatformServices::Start(options.dataDir)) return 1;  // the error line is written
#include <filesystem>

namespace kr {

class PlatformServices {
public:
    // The log in the data directory, rotated (see Log::OpenFile); none on the browser page.
    static constexpr const char* kLogFileName = "kickrider.log";

    // dataDir empty means DataDirectory::DefaultPath(). False when the directory cannot be
    // used or no store can be made in it; one error line names the directory or file.
    static bool Start(const std::filesystem::path& dataDir = {});
    // Closes the preference store and the log file.
    static void Stop();
};

}  // namespace kr
