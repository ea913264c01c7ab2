/*
 * Works out which prefabs a hero's weapon and skills, or a mode's items, will need and has the
 * view updater fill its pools with them. Requests all end in one helper that resolves a prefab
 * path to an id and reports how many views were added. A skill's bullets are found by casting the
 * skill to its concrete type. A missing asset, link or path adds 0 to the sum and does not stop
 * the others.
 */
#include "client/match/view/view_preloads.h"

#include <algorithm>
#include <string>

#include "client/match/view/entity_view_updater.h"
#include "platform/lockstep/assets/asset_database.h"
#include "sim/combat/skills/moves/dash_shoot_skill_data.h"
#include "sim/combat/skills/timed/ball_skill_kinds.h"
#include "sim/combat/weapons/gun_skill_data.h"
#include "sim/core/frame/assets/item_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"

namespace Game {
namespace {

// The number made is the growth of the idle pool: from 4 idle views to 10 it is 6. The subtraction
// is unsigned, so it relies on Preload not lowering the idle count.
std::size_t PreloadPath(EntityPrefabViewUpdater& updater, const Lockstep::AssetDatabase& assets,
                        const std::string& path, std::size_t total) {
    if (path.empty()) return 0;
    const auto* prefab = assets.FindByPath<Lockstep::EntityPrefab>(path);
    if (!prefab) return 0;
    const std::size_t before = updater.IdleCount(prefab->Id());
    updater.Preload(prefab->Id(), total);
    return updater.IdleCount(prefab->Id()) - before;
}

// `total` applies to each distinct bullet, not to the skill as a whole. A skill with 8 bullets
// raises a request of 5 to 8, while one with 3 leaves it at 5.
std::size_t PreloadBullets(EntityPrefabViewUpdater& updater, const Lockstep::AssetDatabase& assets,
                           const Lockstep::SkillData& skill, std::size_t total) {
    // A volley that fires more than that at once gets a whole volley's worth.
    total = std::max<std::size_t>(total, skill.GetTotalBullet());
    std::size_t made = 0;
    for (const Lockstep::BulletData* bullet : BulletsOf(skill, assets))
        made += PreloadPath(updater, assets, bullet->PrefabName, total);
    return made;
}

}  // namespace

// A skill of a type not tested here gives an empty list, so it gets no bullet views; a new kind of
// skill that fires bullets needs its own branch.
std::vector<const Lockstep::BulletData*> BulletsOf(const Lockstep::SkillData& skill,
                                                   const Lockstep::AssetDatabase& assets) {
    std::vector<const Lockstep::BulletData*> bullets;
    auto add = [&](const Lockstep::AssetLink<Lockstep::BulletData>& link) {
        const Lockstep::BulletData* data = link.Instance(assets);
        // Duplicates are told by address. A charge step that names the gun's base bullet is
        // dropped, and the order of first mention is kept.
        if (data && std::find(bullets.begin(), bullets.end(), data) == bullets.end()) bullets.push_back(data);
    };
    if (const auto* gun = dynamic_cast<const Lockstep::GunSkillData*>(&skill)) {
        add(gun->bulletData);
        // Tested inside the gun branch, so the base bullet comes first and the charge steps follow
        // it.
        if (const auto* charged = dynamic_cast<const Lockstep::GunChargeStepSkillData*>(&skill))
            for (const auto& step : charged->gunChargeSteps) add(step);
    } else if (const auto* rolling = dynamic_cast<const Lockstep::RollingShotSkillData*>(&skill)) {
        add(rolling->bulletData);
    } else if (const auto* judgement = dynamic_cast<const Lockstep::JudgementShotSkillData*>(&skill)) {
        add(judgement->bulletData);
    } else if (const auto* ball = dynamic_cast<const Lockstep::BallSkillData*>(&skill)) {
        add(ball->ballData);
    }
    return bullets;
}

// Without an asset database nothing can be resolved, and the result is 0. The weapon and the skill
// buttons are handled independently, so a hero whose weapon is not found still gets its skill
// views.
std::size_t PreloadHeroViews(EntityPrefabViewUpdater& updater, const Lockstep::Frame& frame,
                             const Lockstep::Hero& hero) {
    const Lockstep::AssetDatabase* assets = frame.Assets();
    if (!assets) return 0;
    std::size_t made = 0;
    const Lockstep::SkillButtonController& buttons = hero.SkillButtonController;
    if (const Lockstep::WeaponData* weapon = frame.FindAsset(hero.Weapon._WeaponDataRef))
        if (const Lockstep::SkillData* shot = weapon->skillWeapon.Instance(*assets)) {
            made += PreloadBullets(updater, *assets, *shot, ViewPreloads::kWeaponBullets);
            // A weapon that holds its weapon before it fires shows it on a view of its own, a trigger at a time.
            made += PreloadPath(updater, *assets, shot->PrefabName, ViewPreloads::kWeaponSkillViews);
        }
    for (int i = 0; i < Lockstep::SkillButtonController::SkillsSize; ++i) {
        const Lockstep::SkillData* skill = frame.FindAsset(buttons.Skills(i)._SkillDataRef);
        // Skips only this button; later ones are still served.
        if (!skill) continue;
        made += PreloadPath(updater, *assets, skill->PrefabName, ViewPreloads::kSkillViews);
        made += PreloadBullets(updater, *assets, *skill, ViewPreloads::kSkillBullets);
    }
    return made;
}

// `wanted` has no initial value: each branch must set it or return before the search below reads
// it.
std::size_t PreloadModeItems(EntityPrefabViewUpdater& updater, const Lockstep::AssetDatabase& assets,
                             Lockstep::InGameMode mode) {
    Lockstep::ItemType wanted;
    if (mode == Lockstep::InGameMode::TEAM_COLLECT_STAR) {
        wanted = Lockstep::ItemType::NORMAL_STAR;
    } else if (mode == Lockstep::InGameMode::KING) {
        wanted = Lockstep::ItemType::CROW;
    } else {
        return 0;
    }
    // The first matching spec with a prefab name ends the search, even when its path resolves to
    // no prefab and the result is 0.
    for (const Lockstep::ItemSpec* spec : assets.AllOf<Lockstep::ItemSpec>())
        if (spec->ItemType == wanted && !spec->prefabName.empty())
            return PreloadPath(updater, assets, spec->prefabName, ViewPreloads::kModeItems);
    return 0;
}

}  // namespace Game
