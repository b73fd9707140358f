#pragma once
// Screen: the size of the window's drawable area in pixels, and the refresh rate of the
// display it is on. Window mode sets them; headless runs keep the size they were given
// (1280x720 unless told) and no refresh rate (0).
namespace kr {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    // Frames per second the display shows; 0 when unknown.
    static int refreshRate();
    static void SetRefreshRate(int hz);
};

}  // namespace kr
