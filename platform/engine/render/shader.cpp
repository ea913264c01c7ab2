/*
 * Turns a vertex and a fragment source into a GL program, then feeds its uniforms by name. The
 * constructor compiles both stages through Compile, links them and drops the stage objects, so a
 * live Shader owns just the program. The Set overloads reach their uniform through Location, which
 * remembers what GL answered.
 */
#include "platform/engine/render/shader.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/render/gl.h"
#include "platform/engine/render/render_error.h"

namespace Engine {
namespace {

GLuint Compile(const std::string& name, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // The log must be read before the shader object is deleted, because GL keeps it there.
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw RenderError("shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                          " does not compile: " + log);
    }
    return shader;
}

}  // namespace

Shader::Shader(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    // If the fragment stage fails, the vertex shader would otherwise stay behind, since a throwing
    // constructor runs no destructor.
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        glDeleteProgram(program_);
        throw RenderError("shader " + name + " does not link: " + log);
    }
}

Shader::~Shader() { glDeleteProgram(program_); }

void Shader::Use() const { glUseProgram(program_); }

// A name GL doesn't know is cached as -1, which glUniform calls silently ignore.
int Shader::Location(const char* uniform) const {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    int location = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, location);
    return location;
}

// glUniform writes to the program in use, so call Use before any Set.
void Shader::Set(const char* uniform, float value) const { glUniform1f(Location(uniform), value); }
void Shader::Set(const char* uniform, int value) const { glUniform1i(Location(uniform), value); }
void Shader::Set(const char* uniform, const glm::vec2& value) const {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void Shader::Set(const char* uniform, const glm::vec3& value) const {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void Shader::Set(const char* uniform, const glm::vec4& value) const {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void Shader::Set(const char* uniform, const glm::mat4& value) const {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace Engine
