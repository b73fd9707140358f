/*
 * Holds the screen size and refresh rate in file-local globals that the setters clamp.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace kr {
namespace {
int gWidth = 1280;
int gHeight = 720;
int gRefreshRate = 0;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
void Screen::SetSize(int width, int height) {
    // Neither side drops below 1: 0x720 is stored as 1x720.
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
}

int Screen::refreshRate() { return gRefreshRate; }
// A negative rate becomes 0, meaning unknown.
void Screen::SetRefreshRate(int hz) { gRefreshRate = hz > 0 ? hz : 0; }

}  // namespace kr
