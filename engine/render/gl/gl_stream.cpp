/*
 * Wraps a vertex array and two buffers for geometry that is replaced on every upload. Create
 * records the layout once; Upload refills the buffers and leaves the vertex array bound, ready for
 * drawing.
 */
#include "engine/render/gl/gl_stream.h"

#include <GLES3/gl3.h>

namespace kr::gl {

void StreamGeometry::Create(size_t stride, std::initializer_list<VertexAttrib> attribs) {
    glGenVertexArrays(1, &mVao);
    glGenBuffers(1, &mVbo);
    glGenBuffers(1, &mIbo);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    // The vertex array remembers this binding, so it has to be made while mVao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIbo);
    GLuint location = 0;
    for (const VertexAttrib& a : attribs) {
        glEnableVertexAttribArray(location);
        // Each pointer captures the buffer now bound to GL_ARRAY_BUFFER, which is mVbo.
        glVertexAttribPointer(location, a.size, a.type, a.normalized ? GL_TRUE : GL_FALSE,
                              static_cast<GLsizei>(stride), reinterpret_cast<void*>(a.offset));
        ++location;
    }
    glBindVertexArray(0);
}

void StreamGeometry::Upload(const void* vertices, size_t vertexBytes, const void* indices, size_t indexBytes) {
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices, GL_STREAM_DRAW);
}

void StreamGeometry::Release() {
    if (mVbo) glDeleteBuffers(1, &mVbo);
    if (mIbo) glDeleteBuffers(1, &mIbo);
    if (mVao) glDeleteVertexArrays(1, &mVao);
    // Zeroed names make created() false and a second Release do nothing.
    mVao = mVbo = mIbo = 0;
}

}  // namespace kr::gl
