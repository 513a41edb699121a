/*
 * Builds one GL program from two shader sources and frees it with the object. The constructor
 * compiles both stages, links them and then drops the shaders. A refused stage or link has its log
 * read before its GL object is deleted, and the log travels in the exception.
 */
#include "engine/render/gl_program.hpp"

#include <vector>

namespace vistaloom {
namespace {

GLuint Compile(const char* name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra byte keeps the text zero-terminated, also when the driver reports a log of
        // length 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw ShaderError(std::string(name) +
                          (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                          " shader does not compile: " + log.data());
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // No member owns the vertex shader, and the destructor does not run after a throwing
        // constructor, so it is deleted here.
        glDeleteShader(vertex);
        throw;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion and frees it along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        glDeleteProgram(program);
        throw ShaderError(std::string(name) + " program does not link: " + log.data());
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(program);
}

GLint GlProgram::Uniform(const char* uniformName) const {
    return glGetUniformLocation(program, uniformName);
}

}  // namespace vistaloom
