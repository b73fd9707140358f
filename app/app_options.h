#pragma once
// Everything the command line can ask of the binary, parsed once in main().
#include <optional>
#include <string>
#include <vector>

namespace kr::app {

struct AppOptions {
    bool headless = false;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    // Frames to run before exiting; 0 means run until quit.
    int frames = 0;
    std::string scene;            // scene to start in; empty = the game's boot scene
    std::string screenshotPath;   // write a PNG of the last frame here
    std::string bench;            // "render", ... : run that benchmark and print figures
    bool verbose = false;         // info lines on the console as well as in the log file
    int reloads = 2000;           // --bench reload: scene loads to make
    std::string dataDir;          // overrides the data directory
    std::optional<unsigned> seed;
    int level = -1;               // race this progression level straight away
    bool autoplay = false;
    int weapon = -1;
    bool debugAi = false;
    // Anti-aliasing of the 3D view in a window: auto, msaa, filter or off.
    std::string antialias = "auto";
    // Where rewarded videos come from: house (the game's own reel), none, or scripted-*.
    std::string ads = "house";
    // --clock YYYY-MM-DDTHH:MM:SS: the local date and time the game starts at (then runs on).
    std::string clock;
    // --press NAME@FRAME, in the order given.
    std::vector<std::string> presses;
    // --career K: play K levels through the screens (0 = no career run).
    int career = 0;
    // --career-spend: the career run spends its wallet after each race.
    bool careerSpend = false;
    // --balance: autopiloted races per level, back to back, and their tables.
    bool balance = false;
    std::vector<int> balanceLevels{0, 6, 13, 18};
    int balanceRaces = 200;
};

}  // namespace kr::app
