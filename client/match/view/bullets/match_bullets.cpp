/*
 * Turns the looks a match has prepared into bullet models and gives each hero pools of views made
 * from them. The constructor fills the registry first, and PreparePools then looks up models there
 * by hero, side, step and skin set, or by skill. RegisterTemplates is a separate path: it gives
 * the simulation's bullet prefabs root objects for the view updater, with a motion kind read from
 * the bullet's data. Draw paints the BulletWP views found in the scene, using shot pictures that
 * are created when first asked for.
 */
#include "client/match/view/bullets/match_bullets.h"

#include <map>
#include <string>

#include <fmt/format.h>

#include "client/match/view/bullets/bullet_views.h"
#include "client/match/view/hero/animation/player_pos_spawn_effect.h"
#include "client/match/view/match_templates.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/shot_effect.h"
#include "client/match/view/view_preloads.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/lockstep/assets/asset_database.h"
#include "sim/combat/weapons/bullet_kinds.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"

namespace Game {
namespace {

// Bullets move fast and their views lead them: no smoothing, straight to where they are.
ViewTemplate RootSettings() {
    ViewTemplate settings;
    settings.interpolatePositionSpeed = settings.interpolateRotationSpeed = 0.0f;
    return settings;
}

// The first cast that matches decides, and a type matched by none of them becomes Ride.
// Projectiles are split once more by raw height: 0 gives Projectile, 1 or more gives HeightArc.
BulletMotion KindOf(const Lockstep::BulletData& data) {
    if (const auto* projectile = dynamic_cast<const Lockstep::BulletProjectile*>(&data))
        return projectile->basicProjectileProperty.Height.RawValue > 0 ? BulletMotion::HeightArc
                                                                       : BulletMotion::Projectile;
    if (dynamic_cast<const Lockstep::BulletBouncing*>(&data)) return BulletMotion::Bouncing;
    if (dynamic_cast<const Lockstep::Bullet2DProjectile*>(&data)) return BulletMotion::GrapeShot;
    if (dynamic_cast<const Lockstep::BulletDelayMoveData*>(&data)) return BulletMotion::DelayMove;
    return BulletMotion::Ride;
}

// The height bullets fly at over the ground.
constexpr float kBulletHeight = 0.7f;

}  // namespace

MatchBullets::MatchBullets(Engine::Scene& scene, const MatchTemplates& templates)
    : scene_(scene), templates_(templates) {
    // One bullet model a template the match prepared: a view made from it draws its template's look.
    auto modelOf = [&](const BulletTemplate& look, const std::string& name) -> const Engine::Object& {
        // The model keeps a pointer to the look, not a copy, which is why the templates must
        // outlive what is built here.
        return scene.CreateTemplate("BulletModel:" + name,
                                    [&look](Engine::Object& o) { o.Add<BulletWP>().model = &look; });
    };
    std::vector<BulletSpawnController::WeaponModel> weapons;
    std::vector<BulletSpawnController::SkillModel> skills;
    for (const auto& [key, look] : templates.Bullets().Loaded())
        if (look)
            weapons.push_back({key, &modelOf(*look, fmt::format("{}/{}/{}/{}", Base::EnumToString(key.heroType),
                                                                key.isAlly, key.bulletID, key.bulletStep))});
    for (const auto& [key, piece] : templates.Skills().Bullets())
        if (piece && piece->bullet)
            skills.push_back({key, &modelOf(*piece->bullet, fmt::format("{}/{}/{}", Base::EnumToString(key.skillType),
                                                                        key.isAlly, key.skillID))});
    registry_.LoadDataBullet(weapons, skills);
}

// Defined here because the header only forward declares ShotEffects, and unique_ptr needs the full
// type to delete it.
MatchBullets::~MatchBullets() = default;

// The hero view's type, skin and main player flag must be set before this call, since they choose
// the models and go into the pools. The answer adds up the pool sizes: three weapon steps of 6
// views and one skill of 4 give 22. A step or skill without a model is logged and adds nothing,
// and without an asset database the answer is 0.
std::size_t MatchBullets::PreparePools(PlayerEntity& hero, const Lockstep::Frame& frame,
                                       const Lockstep::Hero& simulated, bool ally) {
    const Lockstep::AssetDatabase* assets = frame.Assets();
    if (!assets) return 0;
    auto* pools = hero.Owner().Get<PlayerBulletSpawnController>();
    if (!pools) pools = &hero.Owner().Add<PlayerBulletSpawnController>();
    PlayerPosSpawnEffect* spawnPoints = hero.Owner().Get<PlayerPosSpawnEffect>();
    std::size_t made = 0;
    auto pool = [&](const Engine::Object* model, int step, Lockstep::SkillType type, std::size_t total) {
        if (!model) {
            Base::Log::Warn("{} has no bullet model for {} step {}", Base::EnumToString(hero.heroType),
                            Base::EnumToString(type), step);
            return;
        }
        // At the height the skill leaves the skin's model; a view without spawn points keeps the usual one.
        const float height = spawnPoints ? spawnPoints->GetSpawmSkillTrans(type) : kBulletHeight;
        pools->InitBulletPool(*model, height, static_cast<int>(total), step, type, hero.IsMainPlayer, ally);
        made += total;
    };
    if (const Lockstep::WeaponData* weapon = frame.FindAsset(simulated.Weapon._WeaponDataRef))
        if (const Lockstep::SkillData* shot = weapon->skillWeapon.Instance(*assets)) {
            const auto steps = static_cast<int>(BulletsOf(*shot, *assets).size());
            const int32_t set = templates_.Bullets().GetBulletIdBySkinId(hero.SkinID, hero.heroType);
            pools->InitWeaponPool(steps);
            // The larger count wins, so a big volley still has a view for each bullet: 12 bullets
            // against a usual stock of 8 make 12 views.
            for (int step = 0; step < steps; ++step)
                pool(registry_.GetPrefabHeroBullet(hero.heroType, ally, step, set), step,
                     Lockstep::SkillType::WEAPON_SKILL,
                     std::max<std::size_t>(ViewPreloads::kWeaponBullets, shot->GetTotalBullet()));
        }
    const int32_t variant = templates_.Skills().GetSkillID(hero.SkinID, hero.heroType);
    const Lockstep::SkillButtonController& buttons = simulated.SkillButtonController;
    for (int i = 0; i < Lockstep::SkillButtonController::SkillsSize; ++i) {
        const Lockstep::SkillData* skill = frame.FindAsset(buttons.Skills(i)._SkillDataRef);
        if (!skill || BulletsOf(*skill, *assets).empty()) continue;
        // The shot is added before pool asks the same component for this skill type's height, so
        // keep the two in this order.
        if (spawnPoints) spawnPoints->AddShot(skill->skillType);
        // A skill has a single pool under step 0, however many bullets its data lists.
        pool(registry_.GetPrefabSkillBullet(skill->skillType, ally, variant, skill->IsFurrySkill), 0, skill->skillType,
             std::max<std::size_t>(ViewPreloads::kSkillBullets, skill->GetTotalBullet()));
    }
    return made;
}

// Several bullet data may name the same prefab path. The map holds one entry a path and emplace
// lets the first kind stand, so no path is registered twice. Paths without a prefab are not
// counted, and an empty skip function claims nothing.
int MatchBullets::RegisterTemplates(EntityPrefabViewUpdater& updater, const Lockstep::AssetDatabase& assets,
                                    const std::function<bool(uint32_t)>& skip) {
    std::map<std::string, BulletMotion> kinds;
    for (const Lockstep::BulletData* data : assets.AllOf<Lockstep::BulletData>())
        kinds.emplace(data->PrefabName, KindOf(*data));
    int registered = 0;
    for (const auto& [path, kind] : kinds) {
        const auto* prefab = assets.FindByPath<Lockstep::EntityPrefab>(path);
        if (!prefab || (skip && skip(prefab->Id()))) continue;
        // The builder takes its own copy, because the map is gone once this method returns.
        const BulletMotion rootKind = kind;
        Engine::Object& root = scene_.CreateTemplate(
            "Bullet:" + path, [rootKind](Engine::Object& o) { o.Add<BulletEntityPrefabRoot>().kind = rootKind; });
        updater.RegisterTemplate(prefab->Id(), root, RootSettings());
        ++registered;
    }
    return registered;
}

// Not made in the constructor, so the bullets can be set up before a GL context exists. Later
// calls hand out the same object.
const ShotEffects& MatchBullets::Shots() {
    if (!shots_) shots_ = std::make_unique<ShotEffects>();
    return *shots_;
}

void MatchBullets::Draw(Engine::Renderer& renderer) {
    const ShotEffects& shots = Shots();
    for (const BulletWP* view : scene_.FindAll<BulletWP>()) view->Draw(shots, renderer);
}

}  // namespace Game
