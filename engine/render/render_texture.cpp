/*
 * Clamps a target's size and, on destruction, passes its backend slot to the installed hook.
 */
#include "engine/render/render_texture.h"

#include <algorithm>

namespace kr {
namespace {
RenderTexture::ReleaseHook gReleaseHook = nullptr;
}

// A request for 0x5000 becomes 1x4096.
RenderTexture::RenderTexture(int width, int height) : mWidth(std::clamp(width, 1, 4096)), mHeight(std::clamp(height, 1, 4096)) {}

RenderTexture::~RenderTexture() {
    if (backendId != 0 && gReleaseHook) gReleaseHook(backendId);
}

void RenderTexture::SetReleaseHook(ReleaseHook hook) { gReleaseHook = hook; }

}  // namespace kr
