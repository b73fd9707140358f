#pragma once
// GL names for Textures. Any pass that samples a Texture calls BindTexture: it uploads the
// CPU pixels on first use and again whenever the texture's version changed, honours the
// texture's filter, wrap and mipmap settings, and frees the GL name when the Texture dies.
// Only call with a GL context current.
#include <cstdint>

#include "engine/render/texture.h"

namespace kr::gl {

// Uploads if needed and returns the GL texture name (never 0 for a live context).
uint32_t UploadTexture(Texture& texture);
// Uploads if needed and binds to the given texture unit.
void BindTexture(Texture& texture, int unit = 0);

}  // namespace kr::gl
