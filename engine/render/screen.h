#pragma once
// Screen: the size of the window's drawable area in pixels. Window mode sets it each frame;
// headless runs keep the size they were given (1280x720 unless told).
namespace kr {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace kr
