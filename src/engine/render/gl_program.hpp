// A linked GLSL ES program; owns the GL object. Needs a current GL context.
#pragma once

#include <GLES3/gl3.h>

#include <stdexcept>
#include <string>

namespace vistaloom {

// A shader that does not compile or link; the message holds the driver's log.
class ShaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GlProgram {
public:
    // Compiles and links; throws ShaderError with the log when the driver refuses.
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // The GL program name.
    GLuint Id() const { return program; }
    // Location of a uniform; -1 when the shader does not use it.
    GLint Uniform(const char* uniformName) const;

private:
    GLuint program = 0;
};

}  // namespace vistaloom
