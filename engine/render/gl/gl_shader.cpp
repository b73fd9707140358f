/*
 * Turns a vertex and a fragment source into a linked program, logging and cleaning up at whichever
 * step fails. The caller owns the returned program.
 */
#include "engine/render/gl/gl_shader.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/log.h"

namespace kr::gl {
namespace {

GLuint Compile(const char* label, GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char msg[2048] = {0};
        glGetShaderInfoLog(s, sizeof msg, nullptr, msg);
        Log::Error("Shader '{}' ({}) failed to compile: {}", label, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", msg);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

uint32_t BuildProgram(const char* label, const char* vs, const char* fs) {
    GLuint v = Compile(label, GL_VERTEX_SHADER, vs);
    GLuint f = Compile(label, GL_FRAGMENT_SHADER, fs);
    // Both stages are compiled before this check, so one run logs the errors of both.
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only flags it; GL frees it once the program goes, so nobody has
    // to keep the shader names.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char msg[2048] = {0};
        glGetProgramInfoLog(p, sizeof msg, nullptr, msg);
        Log::Error("Shader '{}' failed to link: {}", label, msg);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace kr::gl
