#pragma once
// What every screen does around a rewarded video: the one message shown when none is
// ready, and the check that shows it.
#include <string>

namespace KVL7 {

inline constexpr const char* NO_VIDEO_MESSAGE = "Intenet lost! try later again!";

// Shows the no-video toast (time 1.5, fade 0.5).
void ShowNoVideoToast();
// True when a video is ready for the placement; otherwise the no-video toast and false.
bool VideoReadyOrToast(const std::string& page);

}  // namespace KVL7
