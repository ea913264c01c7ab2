// The hero models of the built content, read from the bundles the first time a hero type is asked for and
// shared by every view of that hero for as long as the match scene lives. A hero whose model is not built
// is reported (a strict run ends there) and shown with the first hero's model, so a match never stops on art.
// A skin other than the default is the skin's own model ("van_guard_skin1.glb"); one that is not built is
// reported like a missing hero and shown as the default model repainted: its coloured parts turn round the colour wheel
// by a step of the skin's number, while faces, whites and inks stay, so a skin reads as the same hero in other clothes.
// Also the few shapes every hero view shares: the ground marker, the focus ring and the king's crown.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/model_loader.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Engine {
class Bundles;
}

namespace Game {

// Shapes and materials every hero view shares; needs a live GL context.
struct HeroMarks {
    std::unique_ptr<Engine::Mesh> groundRing, focusRing, crown;
    Engine::Material flat;  // unlit and without outline: marks lying on the ground
    Engine::Material crownMaterial;
    Engine::Material king;  // the skin of the crown's holder: a warm glow over its own colours
};

struct LoadedHeroModel {
    Engine::SkinnedModel model;
    std::unique_ptr<Engine::Mesh> mesh;  // needs a live GL context
};

class HeroModels {
public:
    explicit HeroModels(const Engine::Bundles& bundles) : bundles_(bundles) {}

    const LoadedHeroModel& For(Lockstep::HeroType type);
    const LoadedHeroModel& For(Lockstep::HeroType type, int32_t skin);
    // The repainted colour of one vertex for a skin (0 leaves it as it is).
    static glm::u8vec4 SkinColour(glm::u8vec4 colour, int32_t skin);
    // "models/heroes/van_guard.glb" for VAN_GUARD_0c: the type's name without its suffix, in lower case.
    static std::string PathOf(Lockstep::HeroType type);
    // Made the first time they are asked for.
    const HeroMarks& Marks();

private:
    const LoadedHeroModel* Load(Lockstep::HeroType type);

    const Engine::Bundles& bundles_;
    std::vector<std::unique_ptr<LoadedHeroModel>> owned_;
    std::map<Lockstep::HeroType, const LoadedHeroModel*> byType_;  // a missing hero maps to the fallback
    std::map<std::pair<Lockstep::HeroType, int32_t>, const LoadedHeroModel*> bySkin_;
    std::unique_ptr<HeroMarks> marks_;
};

}  // namespace Game
