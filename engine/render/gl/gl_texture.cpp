/*
 * Keeps a GL texture in step with a Texture's CPU pixels by comparing versions. BindTexture goes
 * through UploadTexture, which makes the name on first use and sends pixels and sampling settings
 * together only when the version differs.
 */
#include "engine/render/gl/gl_texture.h"

#include <GLES3/gl3.h>

#include "engine/render/gl/gl_context.h"

namespace kr::gl {
namespace {

void ReleaseTexture(uint32_t id) {
    // The name went away with its context, so there is nothing left to delete.
    if (!ContextAlive()) return;
    GLuint name = id;
    glDeleteTextures(1, &name);
}

}  // namespace

uint32_t UploadTexture(Texture& t) {
    Texture::SetReleaseHook(&ReleaseTexture);
    if (t.backendId == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        t.backendId = name;
        t.uploadedVersion = 0;
    }
    if (t.uploadedVersion != t.version()) {
        glBindTexture(GL_TEXTURE_2D, t.backendId);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const Image& img = t.image();
        // Too few bytes would make GL read past the end of the pixels: a 64 by 64 image needs
        // 16384. A single magenta texel is uploaded instead.
        if (img.empty() || img.pixels.size() < static_cast<size_t>(img.width) * img.height * 4) {
            const uint8_t magenta[4] = {255, 0, 255, 255};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         img.pixels.data());
        }
        const bool linear = t.filter == TextureFilter::Linear;
        const GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        // Mip levels serve minification only, so the magnification filter above has no mipmap
        // form.
        if (t.mipmaps) {
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        t.uploadedVersion = t.version();
    }
    return t.backendId;
}

void BindTexture(Texture& t, int unit) {
    const uint32_t name = UploadTexture(t);
    // Uploading binds on whichever unit was active, so the requested unit is selected afterwards
    // and the texture bound there.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, name);
}

}  // namespace kr::gl
