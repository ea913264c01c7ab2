// Failures of the drawing code: a shader that does not compile, a texture of a bad
// size, a mesh with indices past its vertices. The message names the asset.
#pragma once

#include <stdexcept>

namespace Engine {

class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
