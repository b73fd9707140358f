#pragma once
// Geometry rebuilt every frame (effects, the 2D pass): one vertex array with its vertex and
// index buffers. Each upload gives the buffers new storage, so the driver never waits for the
// previous frame's draws to finish reading the old ones. Only use with a GL context current.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace kr::gl {

// One vertex attribute: location i of the list, size components of type at offset.
struct VertexAttrib {
    int size;
    unsigned type;  // GL_FLOAT, GL_UNSIGNED_BYTE, ...
    bool normalized;
    size_t offset;
};

class StreamGeometry {
public:
    // Makes the vertex array for vertices of stride bytes with these attributes.
    void Create(size_t stride, std::initializer_list<VertexAttrib> attribs);
    // Binds the vertex array and uploads this frame's vertices and indices.
    void Upload(const void* vertices, size_t vertexBytes, const void* indices, size_t indexBytes);
    void Release();
    bool created() const { return mVao != 0; }

private:
    uint32_t mVao = 0, mVbo = 0, mIbo = 0;
};

}  // namespace kr::gl
