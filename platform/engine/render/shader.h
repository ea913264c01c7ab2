// A linked GL program built from GLSL ES 3.00 sources. Compile and link errors throw
// RenderError with the driver's log and the program's name.
#pragma once

#include <string>
#include <unordered_map>

#include <glm/mat4x4.hpp>

namespace Engine {

class Shader {
public:
    Shader(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void Use() const;
    int Location(const char* uniform) const;
    void Set(const char* uniform, float value) const;
    void Set(const char* uniform, int value) const;
    void Set(const char* uniform, const glm::vec2& value) const;
    void Set(const char* uniform, const glm::vec3& value) const;
    void Set(const char* uniform, const glm::vec4& value) const;
    void Set(const char* uniform, const glm::mat4& value) const;

private:
    unsigned program_ = 0;
    mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace Engine
