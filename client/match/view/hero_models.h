// The hero models a match shows, as the hero and skin loader filed them. The game's loader, kept for the run,
// has every player prepared while the match loads; a program that shows heroes outside that road (the gallery,
// the game-over world, a test) gets a loader of its own over the mounted content, and each hero and skin is
// prepared the first time it is asked for. A hero whose model is not built is reported (a strict run ends there)
// and shown with the first hero's model; a skin the tables offer but whose model is not built is reported the
// same way and shown as the hero's default skin. A skin number the hero does not have is its default skin.
// Also the few shapes every hero view shares (the ground marker, the focus ring and the king's crown), and the
// colour turn of a skin that its skills' looks follow.
#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "client/bundles/loaders/hero_skin_loader.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"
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

class HeroModels {
public:
    // A loader of its own over the mounted content; its hero records come from the skins table.
    explicit HeroModels(const Engine::Bundles& bundles);
    // The game's loader, which outlives this.
    explicit HeroModels(HeroAndSkinAssetBundleLoader& loader) : loader_(&loader) {}

    // Loads the hero's model and the skin's (with its shadow at the high level), each once.
    void Prepare(Lockstep::HeroType type, int32_t skin, GraphicsType quality) {
        loader_->LoadHeroAndSkin(type, skin, quality);
    }
    // The skin a hero is shown in: `skin` when the hero has it, else its default skin.
    int32_t ShownSkin(Lockstep::HeroType type, int32_t skin) const {
        return loader_->GetSkinName(type, skin) ? skin : 0;
    }
    // A skin not prepared yet is prepared at the level of the loader's last preparation.
    const LoadedHeroModel& For(Lockstep::HeroType type);
    const LoadedHeroModel& For(Lockstep::HeroType type, int32_t skin);
    // The shadow the skin was prepared with (its default skin's when the skin itself is not built); none below
    // the high graphics level. Prepares the skin when it was not.
    const ShadowComponent* ShadowOf(Lockstep::HeroType type, int32_t skin);
    // The repainted colour of one vertex for a skin (0 leaves it as it is).
    static glm::u8vec4 SkinColour(glm::u8vec4 colour, int32_t skin);
    // Made the first time they are asked for.
    const HeroMarks& Marks();

private:
    // Reports a missing model once.
    void ReportMissing(SkinKey key, const std::string& what);

    std::unique_ptr<HeroAndSkinAssetBundleLoader> own_;
    HeroAndSkinAssetBundleLoader* loader_;
    std::set<SkinKey> reported_;
    std::unique_ptr<HeroMarks> marks_;
};

}  // namespace Game
