// The hero models of the menus by skin: for every hero of the skins table, each of its skins by skin id (hero
// type x 100 + n) with the model that draws the hero in it and the shadow that model casts. The menu scene files
// them as it is built, at the player's graphics level; the screens that show a hero in a skin take the model
// from here. A skin whose model cannot be had is reported and left out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "client/common/mono_singleton.h"
#include "client/data/config/graphics/graphics_type.h"
#include "client/match/match_feature.h"
#include "platform/engine/scene/component.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

class SkinConfig;

struct HeroSkin {
    int32_t id = 0;
    const LoadedHeroModel* skin = nullptr;
    // None below the high graphics level.
    const ShadowComponent* shadow = nullptr;
};

struct ListHeroSkinByType {
    Lockstep::HeroType heroType{};
    std::vector<HeroSkin> listSkin;
};

class SkinHeroController : public Engine::Component, public MonoSingleton<SkinHeroController> {
public:
    static constexpr const char* kSingletonName = "SkinHeroController";

    // Replaces the list with every skin of the table, hero by hero in the table's order, each prepared from
    // `models` (which the controller keeps, as its entries point into it) at `level`.
    void LoadSkins(const SkinConfig& table, std::shared_ptr<HeroModels> models, GraphicsType level);
    // The hero's skin of that id; the hero's first skin when it has none of that id; none for a hero without
    // skins.
    const HeroSkin* GetSkin(Lockstep::HeroType type, int32_t id) const;

    std::vector<ListHeroSkinByType> skinList;

protected:
    void OnCreated() override { Register(*this); }

private:
    std::shared_ptr<HeroModels> models_;
};

}  // namespace Game
