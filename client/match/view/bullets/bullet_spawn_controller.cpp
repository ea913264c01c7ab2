/*
 * Keeps the bullet models by key and hands out pooled bullet views made from them.
 * BulletSpawnController holds the model tables; BulletPool clones one model and reuses the clones;
 * PlayerBulletSpawnController owns one pool for each weapon step or skill type and updates the
 * views in flight. A view goes from its pool to listActiveBullet, is updated while its isActive is
 * set, and returns to the pool on the first update that finds it cleared. A pool must be set up
 * with InitBulletPool before SpawnBullet can serve its key.
 */
#include "client/match/view/bullets/bullet_spawn_controller.h"

#include <algorithm>

#include <fmt/format.h>

#include "client/match/view/bullets/bullet_views.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"

namespace Game {

// Entries without a model are passed over. Where two entries share a key the earlier one wins, so
// the order of the lists matters.
void BulletSpawnController::LoadDataBullet(const std::vector<WeaponModel>& weapons,
                                           const std::vector<SkillModel>& skills) {
    for (const WeaponModel& w : weapons)
        if (w.model) BulletHeroPrefabAsign(w.key.heroType, w.key.isAlly, *w.model, w.key.bulletStep, w.key.bulletID);
    for (const SkillModel& s : skills)
        if (s.model) BulletSkillPrefabAsign(s.key.skillType, s.key.isAlly, *s.model, s.key.skillID);
}

// The table keeps only the address of `model`, so the model must outlive this controller's use of
// it. Ally and enemy models have separate tables, and the same key may stand in both.
bool BulletSpawnController::BulletHeroPrefabAsign(Lockstep::HeroType heroType, bool isAlly, const Engine::Object& model,
                                                  int step, int bulletID) {
    const HeroBulletStep key{step, bulletID, heroType, 0};
    auto& table = isAlly ? dicPrefabBulletHeroTeam : dicPrefabBulletHeroEnemy;
    // emplace leaves an existing entry untouched and reports false, which is how a duplicate is
    // noticed without a lookup first.
    if (!table.emplace(key, &model).second) {
        std::string line = fmt::format("{} | {}", bulletID, Base::EnumToString(heroType));
        if (isAlly) line += fmt::format(" | {}", step);
        loggedLines.push_back(line);
        Base::Log::Error("{}: a bullet model is registered twice; the first stays", line);
        return false;
    }
    return true;
}

bool BulletSpawnController::BulletSkillPrefabAsign(Lockstep::SkillType skillType, bool isAlly,
                                                   const Engine::Object& model, int skillID) {
    auto& table = isAlly ? dicPrefabBulletSkillTeam : dicPrefabBulletSkillEnemy;
    if (!table.emplace(SkillAssetBundleKeyType{skillType, isAlly, skillID}, &model).second) {
        loggedLines.push_back(fmt::format("{} | {}", Base::EnumToString(skillType), skillID));
        return false;
    }
    return true;
}

const Engine::Object* BulletSpawnController::GetPrefabHeroBullet(Lockstep::HeroType heroType, bool isAlly, int step,
                                                                 int bulletID) const {
    const auto& table = isAlly ? dicPrefabBulletHeroTeam : dicPrefabBulletHeroEnemy;
    // The key must be built exactly as at registration, with the last member 0, or nothing is
    // found.
    auto it = table.find(HeroBulletStep{step, bulletID, heroType, 0});
    return it == table.end() ? nullptr : it->second;
}

const Engine::Object* BulletSpawnController::GetPrefabSkillBullet(Lockstep::SkillType skillType, bool isAlly,
                                                                  int skinSkillID, bool isFury) const {
    const auto& table = isAlly ? dicPrefabBulletSkillTeam : dicPrefabBulletSkillEnemy;
    // The skin's id counts only with isFury; otherwise id 0 is looked up. Skin 5 finds the model
    // registered under 5 with isFury and the one under 0 without it, and a missing fury model does
    // not fall back to 0.
    auto it = table.find(SkillAssetBundleKeyType{skillType, isAlly, isFury ? skinSkillID : 0});
    return it == table.end() ? nullptr : it->second;
}

// The settings are written once, when the clone is made. DeSpawnBullet later finds the pool again
// by the view's skillType and step, so these must not change while the view is out.
BulletWP* BulletPool::NewInstance() {
    if (!source_) return nullptr;
    Engine::Object& made = scene_.Instantiate(*source_, park_);
    made.SetActive(false);
    BulletWP* wp = made.Get<BulletWP>();
    if (!wp) return nullptr;
    wp->skillType = settings_.skillType;
    wp->step = settings_.step;
    wp->yAxis = settings_.yAxis;
    wp->bellong = settings_.bellong;
    return wp;
}

// The pool keeps a pointer to `source` and clones it again whenever it runs dry, so the source
// must outlive the pool. The preloaded views enter the queue through DesSpawn, like returned ones.
void BulletPool::Init(const Engine::Object& source, int totalPreload) {
    source_ = &source;
    for (int i = 0; i < totalPreload; ++i)
        if (BulletWP* wp = NewInstance()) DesSpawn(*wp);
}

BulletWP* BulletPool::Spawn(bool isActiveWhenSpawn) {
    BulletWP* wp = nullptr;
    // Takes the view that has waited longest and discards queued ones destroyed in the meantime.
    // An empty queue is no failure: after a preload of 3, a fourth view in flight is simply
    // cloned.
    while (!queue_remain.empty() && !wp) {
        Engine::Ref<BulletWP> next = queue_remain.front();
        queue_remain.pop_front();
        if (next) wp = &*next;
    }
    if (!wp) wp = NewInstance();
    if (!wp) return nullptr;
    list_spawned.push_back(Engine::Ref<BulletWP>(*wp));
    wp->Owner().SetActive(isActiveWhenSpawn);
    return wp;
}

// To be called once for each spawn: a second return would queue the same view twice, and two later
// shots would share it.
void BulletPool::DesSpawn(BulletWP& item) {
    queue_remain.push_back(Engine::Ref<BulletWP>(item));
    // References to destroyed views are swept out along the way; the null test comes first because
    // such a reference cannot be followed.
    std::erase_if(list_spawned, [&](const Engine::Ref<BulletWP>& r) { return !r || &*r == &item; });
    item.Owner().SetActive(false);
}

// Discards the weapon pools there were and leaves empty slots, which give no bullets until
// InitBulletPool fills them. Skill pools are not touched.
void PlayerBulletSpawnController::InitWeaponPool(int totalBulletStep) {
    arr_bulletWeapon.clear();
    arr_bulletWeapon.resize(static_cast<std::size_t>(std::max(0, totalBulletStep)));
}

void PlayerBulletSpawnController::InitBulletPool(const Engine::Object& model, float yAxis, int totalBullet, int step,
                                                 Lockstep::SkillType skillType, bool isMain, bool isTeamWithMain) {
    // isMain is tested first, so the main player's own bullets are PLAYER whatever isTeamWithMain
    // says.
    BulletPool::Settings settings{skillType, step, yAxis,
                                  isMain           ? BellongTo::PLAYER
                                  : isTeamWithMain ? BellongTo::ALLY
                                                   : BellongTo::ENEMY};
    auto pool = std::make_unique<BulletPool>(GetScene(), park ? park : &Owner(), settings);
    pool->Init(model, totalBullet);
    if (skillType == Lockstep::SkillType::WEAPON_SKILL) {
        if (step < 0) return;
        // Steps may come in any order or beyond the announced total: step 3 with two slots grows
        // the array to four and leaves slot 2 empty. A pool already in the slot is replaced.
        if (static_cast<std::size_t>(step) >= arr_bulletWeapon.size())
            arr_bulletWeapon.resize(static_cast<std::size_t>(step) + 1);
        arr_bulletWeapon[static_cast<std::size_t>(step)] = std::move(pool);
    } else {
        bulletSkillDic[skillType] = std::move(pool);
    }
}

// Weapon pools are told apart by step, while other skills have one pool for each type and ignore
// the step. Null covers a step out of range, an empty slot and an unknown skill.
BulletPool* PlayerBulletSpawnController::PoolOf(Lockstep::SkillType skillType, int step) {
    if (skillType == Lockstep::SkillType::WEAPON_SKILL) {
        if (step < 0 || static_cast<std::size_t>(step) >= arr_bulletWeapon.size()) return nullptr;
        return arr_bulletWeapon[static_cast<std::size_t>(step)].get();
    }
    auto it = bulletSkillDic.find(skillType);
    return it == bulletSkillDic.end() ? nullptr : it->second.get();
}

bool PlayerBulletSpawnController::HasPool(Lockstep::SkillType skillType, int step) const {
    // The cast only lets a const method share PoolOf, which changes nothing.
    return const_cast<PlayerBulletSpawnController*>(this)->PoolOf(skillType, step) != nullptr;
}

// The view comes back with its object inactive, so the caller can place it before it shows. The
// caller must also set the view's isActive before the next DoUpdate, which would otherwise take it
// straight back.
BulletWP* PlayerBulletSpawnController::SpawnBullet(Lockstep::SkillType skillType, int bulletStep) {
    BulletPool* pool = PoolOf(skillType, bulletStep);
    BulletWP* wp = pool ? pool->Spawn(false) : nullptr;
    if (!wp) {
        loggedLines.push_back("Error: Khong tim thay bulletWp roi em oi");
        Base::Log::Error("no bullet view for skill {} step {}", Base::EnumToString(skillType), bulletStep);
        return nullptr;
    }
    listActiveBullet.push_back(Engine::Ref<BulletWP>(*wp));
    return wp;
}

void PlayerBulletSpawnController::DeSpawnBullet(BulletWP& view) {
    // Moves the view off whatever it was attached to, so that it does not share that object's fate
    // while it waits in the pool.
    view.Owner().SetParent(park ? park : &Owner());
    view.boundRoot = nullptr;
    std::erase_if(listActiveBullet, [&](const Engine::Ref<BulletWP>& r) { return !r || &*r == &view; });
    if (BulletPool* pool = PoolOf(view.skillType, view.step)) pool->DesSpawn(view);
}

void PlayerBulletSpawnController::DoUpdate(float deltaTime) {
    // Over a copy: returning a view must not make the walk skip the one after it.
    const std::vector<Engine::Ref<BulletWP>> views = listActiveBullet;
    for (const Engine::Ref<BulletWP>& ref : views) {
        if (!ref) continue;
        BulletWP& view = *ref;
        // isActive is read before the update, so a view that ends during its own update is
        // returned on the next pass.
        if (view.isActive)
            view.DoUpdate(deltaTime);
        else
            DeSpawnBullet(view);
    }
}

// True only the first time a given skill is asked about, so a caller can report each missing skill
// once instead of every frame.
bool PlayerBulletSpawnController::FirstMissingSkill(Lockstep::EntityRefSkill skill) {
    if (std::find(missingSkills_.begin(), missingSkills_.end(), skill) != missingSkills_.end()) return false;
    missingSkills_.push_back(skill);
    return true;
}

void PlayerBulletSpawnController::OnUpdate() { DoUpdate(static_cast<float>(GetTime().Delta())); }

}  // namespace Game
