// A ribbon through world points: aim guides, beams, trails. Its texture repeats along
// the length and can scroll, which makes a beam look as if it flows.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class Texture;

struct Line {
    std::vector<glm::vec3> points{};
    float width = 0.3f;
    const Texture* texture = nullptr;  // made with repeat, to scroll
    glm::vec4 colour{1.0f};
    float uvPerUnit = 1.0f;  // texture lengths per world unit
    float uvScroll = 0.0f;   // added along the line; grow it over time to make the texture flow
    bool flat = true;        // lies on the ground; false turns it to face the camera
    float sortBias = 0.0f;
};

}  // namespace Engine
