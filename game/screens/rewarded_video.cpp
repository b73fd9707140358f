/*
 * Checks that a placement has a video ready, and shows the one shared toast when it does not.
 */
#include "game/screens/rewarded_video.h"

#include "game/platform/udk.h"
#include "game/ui/img_toast.h"

namespace KVL7 {

void ShowNoVideoToast() { kr::ImgToast::CreateToast(NO_VIDEO_MESSAGE, 1.5f, 0.5f); }

bool VideoReadyOrToast(const std::string& page) {
    if (kr::UDK::hasVideo(page)) return true;
    ShowNoVideoToast();
    return false;
}

}  // namespace KVL7
