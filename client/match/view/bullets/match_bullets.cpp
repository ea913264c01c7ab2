#include "client/match/view/bullets/match_bullets.h"

#include <map>
#include <string>

#include "client/match/view/bullets/bullet_views.h"
#include "client/match/view/shot_effect.h"
#include "platform/base/enum_names.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/lockstep/assets/asset_database.h"
#include "sim/combat/weapons/bullet_kinds.h"
#include "sim/core/frame/assets/map_data.h"

namespace Game {
namespace {

// Bullets move fast and their views lead them: no smoothing, straight to where they are.
ViewTemplate RootSettings() {
    ViewTemplate settings;
    settings.interpolatePositionSpeed = settings.interpolateRotationSpeed = 0.0f;
    return settings;
}

BulletMotion KindOf(const Lockstep::BulletData& data) {
    if (dynamic_cast<const Lockstep::BulletProjectile*>(&data)) return BulletMotion::Projectile;
    if (dynamic_cast<const Lockstep::BulletBouncing*>(&data)) return BulletMotion::Bouncing;
    if (dynamic_cast<const Lockstep::Bullet2DProjectile*>(&data)) return BulletMotion::GrapeShot;
    return BulletMotion::Ride;
}

constexpr int kWeaponSteps = 4;

}  // namespace

MatchBullets::MatchBullets(Engine::Scene& scene) : scene_(scene) {
    // Every hero's weapon steps and every skill, on both sides, share one look; the side picks the colours.
    const Engine::Object& model = scene.CreateTemplate("BulletModel", [](Engine::Object& o) { o.Add<BulletWP>(); });
    std::vector<BulletSpawnController::WeaponModel> weapons;
    std::vector<BulletSpawnController::SkillModel> skills;
    for (int h = 0; h < 64; ++h) {
        const auto hero = static_cast<Lockstep::HeroType>(h);
        if (!Base::EnumName(hero)) continue;
        for (bool ally : {true, false})
            for (int step = 0; step < kWeaponSteps; ++step) weapons.push_back({{hero, ally, 0, step}, &model});
    }
    for (int s = 0; s < 256; ++s) {
        const auto skill = static_cast<Lockstep::SkillType>(s);
        if (!Base::EnumName(skill) || skill == Lockstep::SkillType::WEAPON_SKILL) continue;
        for (bool ally : {true, false}) skills.push_back({{skill, ally, 0}, &model});
    }
    registry_.LoadDataBullet(weapons, skills);
}

MatchBullets::~MatchBullets() = default;

int MatchBullets::RegisterTemplates(EntityPrefabViewUpdater& updater, const Lockstep::AssetDatabase& assets,
                                    const std::function<bool(uint32_t)>& skip) {
    std::map<std::string, BulletMotion> kinds;
    for (const Lockstep::BulletData* data : assets.AllOf<Lockstep::BulletData>())
        kinds.emplace(data->PrefabName, KindOf(*data));
    int registered = 0;
    for (const auto& [path, kind] : kinds) {
        const auto* prefab = assets.FindByPath<Lockstep::EntityPrefab>(path);
        if (!prefab || (skip && skip(prefab->Id()))) continue;
        const BulletSpawnController* registry = &registry_;
        const BulletMotion rootKind = kind;
        Engine::Object& root = scene_.CreateTemplate("Bullet:" + path, [registry, rootKind](Engine::Object& o) {
            BulletEntityPrefabRoot& r = o.Add<BulletEntityPrefabRoot>();
            r.kind = rootKind;
            r.registry = registry;
        });
        updater.RegisterTemplate(prefab->Id(), root, RootSettings());
        ++registered;
    }
    return registered;
}

const ShotEffects& MatchBullets::Shots() {
    if (!shots_) shots_ = std::make_unique<ShotEffects>();
    return *shots_;
}

void MatchBullets::Draw(Engine::Renderer& renderer) {
    const ShotEffects& shots = Shots();
    for (const BulletWP* view : scene_.FindAll<BulletWP>()) view->Draw(shots, renderer);
}

}  // namespace Game
