#pragma once
// The view of a weapon skill's entity: the weapon object the skill holds while it boots. A ring of blades
// spins round its hero before it lets them go; the view shows them, following the skill's place and turn,
// until the skill turns active (then the simulated bullets fly and the object goes), and gives it back when
// its entity ends. Where the blades stand is the skill's; how they look is the weapon template the skill
// loader loaded for the hero, its side and its skin. A weapon skill that holds nothing, or whose hero has no
// weapon template, shows nothing.

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "client/match/view/shot_effect.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Engine {
class Renderer;
}
namespace Lockstep {
class Frame;
class SkillData;
}  // namespace Lockstep

namespace Game {

class NewGameController;
class PlayerEntity;
class SkillAssetBundleLoader;
struct SkillPieceTemplate;

// What a weapon skill holds before it fires: its pieces round the skill's centre, each at an angle off the
// skill's turn, and the look they fly with.
struct WeaponSkillObject {
    std::vector<float> angles;  // degrees off the skill's turn, one a piece
    float distance = 0.0f;      // from the skill's centre
    ShotLook look;
    ShotSide side = ShotSide::Ally;
    bool active = false;
    glm::vec3 position{0.0f};
    float yawDegrees = 0.0f;
};

// The weapon object of a hero's weapon skill on one side, wearing `held`, the weapon template of the hero's
// skin; none for a skill that holds nothing or without a template to wear.
std::optional<WeaponSkillObject> SpawnWeaponObjectByType(const Lockstep::SkillData& skill, const Lockstep::Frame& frame,
                                                         ShotSide side, const SkillPieceTemplate* held);
// The weapon template the loader holds for a hero on one side in a skin; one of another skin of that hero and
// side (the one the loader filed for a skin the models do not show) when that skin has none; null when none.
const SkillPieceTemplate* HeldWeapon(const SkillAssetBundleLoader& looks, Lockstep::HeroType hero, bool ally,
                                     int32_t skin);

class WeaponSkillPrefabRoot : public Engine::Component {
public:
    NewGameController* controller = nullptr;        // set in the template
    const SkillAssetBundleLoader* looks = nullptr;  // likewise: the match's skill loader

    Lockstep::EntityRef entityRef{};
    Lockstep::HeroType heroType{};
    Engine::Ref<PlayerEntity> playerUseskill;
    std::optional<WeaponSkillObject> skillEffectprefab;  // the weapon object
    bool prefabIsActive = false;                         // shown, and not yet hidden by the skill's going active

    // Binds to the weapon skill `ref` of `frame`: without its hero's view, nothing is shown.
    void ActingWithEntity(Lockstep::EntityRef ref, Lockstep::Frame& frame);
    // Follows the skill of `frame`: the object hides once the skill is active, and keeps to the root.
    void Sync(Lockstep::Frame* frame);
    // The entity is gone: the object goes back, and the view is clear for its next use.
    void DoDestroy();
    void Draw(const ShotEffects& shots, Engine::Renderer& renderer) const;

protected:
    void OnUpdate() override;

private:
    float age_ = 0.0f;
};

}  // namespace Game
