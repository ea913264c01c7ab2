// The coloured ring on the ground under a hero: green under the local hero, blue under allies, red under
// enemies (in duo survival each enemy team has a colour of its own), with a focus ring the auto-target
// lights under its target. It turns with the hero, fades with it while invisible and hides at death.
#pragma once

#include <array>

#include <glm/vec4.hpp>

#include "sim/core/frame/enums/match_enums.h"

namespace Engine {
class MeshRenderer;
class Object;
}  // namespace Engine

namespace Game {

// The marker's colours, from the palette of the game's look.
struct GroundMarkerColours {
    glm::vec4 GreenText{0x4C / 255.0f, 0xD9 / 255.0f, 0x64 / 255.0f, 1.0f};
    glm::vec4 BlueText{0x38 / 255.0f, 0xB6 / 255.0f, 0xFF / 255.0f, 1.0f};
    glm::vec4 RedText{0xFF / 255.0f, 0x4D / 255.0f, 0x5E / 255.0f, 1.0f};
    // Teams 1 to 6 of duo survival: enemies all, so none is the local hero's green or the allies' blue.
    std::array<glm::vec4, 6> teamColor{{{1.0f, 0.30f, 0.37f, 1.0f},
                                        {1.0f, 0.77f, 0.19f, 1.0f},
                                        {0.78f, 0.42f, 1.0f, 1.0f},
                                        {1.0f, 0.55f, 0.20f, 1.0f},
                                        {0.95f, 0.45f, 0.75f, 1.0f},
                                        {0.72f, 0.28f, 0.16f, 1.0f}}};
};

class MyPlayerShadow {
public:
    // A marker's size: the ring is made one unit across and scaled to this.
    static constexpr float tankSize = 0.5f;

    // `marker` and `focus` are the renderers of the ring and the focus ring (either may be null).
    void Bind(Engine::MeshRenderer* marker, Engine::MeshRenderer* focus);
    // Colours the marker for its hero and hides it until play starts; logs a team beyond the palette.
    void Initiate(bool isLocalHero, bool onLocalTeam, Lockstep::InGameMode mode, Lockstep::TeamId team,
                  const GroundMarkerColours& colours);
    static glm::vec4 ColourFor(bool isLocalHero, bool onLocalTeam, Lockstep::InGameMode mode, Lockstep::TeamId team,
                               const GroundMarkerColours& colours);

    void SetActive(bool isActive);
    void SetFocus(bool isFocus);
    void OnDie();
    void OnRespawn();
    void InvisibleAlphaSet(float alpha);
    void OnCompleteInvisible();

    bool IsShown() const;
    bool IsFocused() const;
    glm::vec4 Colour() const;

private:
    Engine::MeshRenderer* sprShadowRender = nullptr;
    Engine::MeshRenderer* objFocused = nullptr;
};

}  // namespace Game
