/*
 * Compiles a vertex and a fragment shader and links them into a program. Any failure logs the
 * driver's message, deletes what was created so far and returns 0.
 */
#include "engine/render/ui2d/gl_program.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/log.h"

namespace kr::ui2d {

namespace {
GLuint Compile(const char* name, GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled so that an unwritten log prints as an empty string; longer messages are cut
        // to fit.
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof(log), nullptr, log);
        Log::Error("shader '{}' ({}): {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

uint32_t BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // Compiled even if the vertex stage failed, so one run reports the errors of both.
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof(log), nullptr, log);
        Log::Error("shader '{}' (link): {}", name, log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace kr::ui2d
