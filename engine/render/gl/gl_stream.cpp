#include "engine/render/gl/gl_stream.h"

#include <GLES3/gl3.h>

namespace kr::gl {

void UploadStream(unsigned target, const void* data, size_t bytes) {
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

}  // namespace kr::gl
