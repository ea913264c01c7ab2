#pragma once
// Which model a bullet shows and where its views come from. The registry keeps one model per weapon bullet
// (hero type, step, bullet id) and per skill bullet (skill type, skill id), for the local player's side and
// for the other; each hero view owns pools of bullet views made from its models, one per weapon step and
// one per skill, and sweeps its views every frame, returning those that have ended.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client/bundles/loaders/bullet_loader.h"
#include "client/bundles/loaders/skill_loader.h"
#include "client/data/config/sound_types.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Engine {
class Object;
class Scene;
}  // namespace Engine

namespace Game {

class BulletWP;

struct HeroBulletStep {
    int step = 0;
    int bulletID = 0;
    Lockstep::HeroType heroType{};
    int totalPreloadBullet = 0;
    bool operator<(const HeroBulletStep& o) const {
        return std::tie(step, bulletID, heroType) < std::tie(o.step, o.bulletID, o.heroType);
    }
};

class BulletSpawnController {
public:
    struct SkillModel {
        SkillAssetBundleKeyType key;
        const Engine::Object* model = nullptr;
    };
    struct WeaponModel {
        BulletKey key;
        const Engine::Object* model = nullptr;
    };

    // Registers every model; a key met a second time is reported and skipped, and the pass goes on.
    void LoadDataBullet(const std::vector<WeaponModel>& weapons, const std::vector<SkillModel>& skills);
    // False (and a logged line) for a key already registered.
    bool BulletHeroPrefabAsign(Lockstep::HeroType heroType, bool isAlly, const Engine::Object& model, int step,
                               int bulletID);
    bool BulletSkillPrefabAsign(Lockstep::SkillType skillType, bool isAlly, const Engine::Object& model, int skillID);

    const Engine::Object* GetPrefabHeroBullet(Lockstep::HeroType heroType, bool isAlly, int step, int bulletID) const;
    // A fury skill looks its model up under the skin's skill id, any other under 0.
    const Engine::Object* GetPrefabSkillBullet(Lockstep::SkillType skillType, bool isAlly, int skinSkillID,
                                               bool isFury) const;

    std::vector<std::string> loggedLines;

private:
    std::map<HeroBulletStep, const Engine::Object*> dicPrefabBulletHeroTeam, dicPrefabBulletHeroEnemy;
    std::map<SkillAssetBundleKeyType, const Engine::Object*> dicPrefabBulletSkillTeam, dicPrefabBulletSkillEnemy;
};

// Idle views first in first out; grows by one when none is idle.
class BulletPool {
public:
    struct Settings {
        Lockstep::SkillType skillType = Lockstep::SkillType::WEAPON_SKILL;
        int step = 0;
        float yAxis = 0.7f;
        BellongTo bellong = BellongTo::ENEMY;
    };

    BulletPool(Engine::Scene& scene, Engine::Object* park, Settings settings)
        : scene_(scene), park_(park), settings_(settings) {}
    void Init(const Engine::Object& source, int totalPreload);
    BulletWP* Spawn(bool isActiveWhenSpawn);
    void DesSpawn(BulletWP& item);
    std::size_t IdleCount() const { return queue_remain.size(); }
    std::size_t SpawnedCount() const { return list_spawned.size(); }

private:
    BulletWP* NewInstance();
    Engine::Scene& scene_;
    Engine::Object* park_;
    Settings settings_;
    const Engine::Object* source_ = nullptr;
    std::deque<Engine::Ref<BulletWP>> queue_remain;
    std::vector<Engine::Ref<BulletWP>> list_spawned;
};

// A hero view's bullet pools and the views it has handed out.
class PlayerBulletSpawnController : public Engine::Component {
public:
    PlayerBulletSpawnController() = default;
    PlayerBulletSpawnController(const PlayerBulletSpawnController& other) : Engine::Component(other) {}

    void InitWeaponPool(int totalBulletStep);
    void InitBulletPool(const Engine::Object& model, float yAxis, int totalBullet, int step,
                        Lockstep::SkillType skillType, bool isMain, bool isTeamWithMain);
    bool HasPool(Lockstep::SkillType skillType, int step) const;
    // A view taken inactive from the pool of that skill (or weapon step), or null with a logged line.
    BulletWP* SpawnBullet(Lockstep::SkillType skillType, int bulletStep);
    void DeSpawnBullet(BulletWP& view);
    // Runs the views in use and returns those that have ended, each once, in the order they were taken.
    void DoUpdate(float deltaTime);
    // True the first time this hero's bullets name a skill that is not in the frame, so that a volley of a
    // vanished skill is reported once.
    bool FirstMissingSkill(Lockstep::EntityRefSkill skill);

    std::vector<Engine::Ref<BulletWP>> listActiveBullet;
    std::vector<std::string> loggedLines;
    Engine::Object* park = nullptr;  // where idle views wait; the hero view's own object when null

protected:
    void OnUpdate() override;

private:
    BulletPool* PoolOf(Lockstep::SkillType skillType, int step);
    std::vector<std::unique_ptr<BulletPool>> arr_bulletWeapon;
    std::map<Lockstep::SkillType, std::unique_ptr<BulletPool>> bulletSkillDic;
    std::vector<Lockstep::EntityRefSkill> missingSkills_;
};

}  // namespace Game
