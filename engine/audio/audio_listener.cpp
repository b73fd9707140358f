/*
 * Remembers the last listener enabled in one static handle and measures pans in that listener's
 * local space.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace kr {

KR_REGISTER_COMPONENT(AudioListener);

namespace {
// A handle, so a destroyed listener reads as none.
Handle<AudioListener>& Current() {
    static Handle<AudioListener> current;
    return current;
}
}  // namespace

AudioListener* AudioListener::current() { return Current().get(); }

float AudioListener::PanOf(const Vec3& worldPosition) {
    const AudioListener* l = current();
    if (!l || !l->isActiveAndEnabled()) return 0.0f;
    const Vec3 local = l->transform()->InverseTransformPoint(worldPosition);
    // A local x of 3 gives 3 / 6 = 0.5; beyond 6 the pan stays at the limit.
    return std::clamp(local.x / kPanWidth, -1.0f, 1.0f);
}

void AudioListener::OnEnable() { Current() = Handle<AudioListener>(this); }

void AudioListener::OnDisable() {
    // A listener already replaced must not clear its successor.
    if (Current().get() == this) Current() = Handle<AudioListener>();
}

}  // namespace kr
