#pragma once
// Per-frame vertex data: each upload gives the buffer new storage, so the driver never
// waits for the previous frame's draws to finish reading the old one.
#include <cstddef>

namespace kr::gl {

// Uploads bytes to the buffer bound at target (GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER).
void UploadStream(unsigned target, const void* data, size_t bytes);

}  // namespace kr::gl
