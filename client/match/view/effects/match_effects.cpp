/*
 * Connects the simulation's skills and heroes with the views and parts that show them.
 * RegisterTemplates builds a root for each skill, weapon skill and skill piece prefab and
 * remembers its id; OnViewMade and OnViewGone later start and end the component such a root
 * carries. Dress gives a hero view its weapon, devices, effects and forced movement parts, and
 * Draw repeats it for the heroes it draws. Draw also syncs weapons from the current frame before
 * painting, so it changes state too. One-shot effects go through a controller that may be absent.
 */
#include "client/match/view/effects/match_effects.h"

#include <algorithm>
#include <set>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "client/match/flow/new_game_controller.h"
#include "client/match/view/effects/effect_painter.h"
#include "client/match/view/effects/my_robot_fx_controller.h"
#include "client/match/view/effects/new_effect_controller.h"
#include "client/match/view/effects/skills/force_move_player.h"
#include "client/match/view/effects/skills/skill_entity.h"
#include "client/match/view/effects/skin_materials.h"
#include "client/match/view/hero/animation/skill_devices.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/weapons/weapon_entity.h"
#include "client/match/view/weapons/weapon_skill_prefab_root.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/lockstep/assets/asset_database.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"

namespace Game {
namespace {

// Skills follow their simulated entity closely: a twentieth of a second of smoothing.
ViewTemplate SkillViewSettings() {
    ViewTemplate settings;
    settings.interpolatePositionSpeed = settings.interpolateRotationSpeed = 0.05f;
    return settings;
}

}  // namespace

MatchEffects::MatchEffects(Engine::Scene& scene, Engine::Object& matchRoot, NewGameController& controller,
                           NewEffectController* effects, const std::vector<BulletEffectPrefabByType>& mapEffects,
                           const RobotFxTable& robotEffects)
    : scene_(scene), root_(matchRoot), controller_(controller), robotEffects_(robotEffects), effects_(effects) {
    // Without an effect controller no tables are filled; ActiveEffect and Draw make the same
    // check.
    if (effects_) {
        effects_->ConvertToListPrefabType(NewEffectController::CommonEffects(), "the common effect table");
        effects_->ConvertToListPrefabMapType(mapEffects, "the map's effect table");
    }
    devices_ = std::make_unique<DeviceModels>();
}

MatchEffects::~MatchEffects() = default;

int MatchEffects::RegisterTemplates(EntityPrefabViewUpdater& updater, const Lockstep::AssetDatabase& assets,
                                    const SkillAssetBundleLoader& looks) {
    // The builders below capture plain pointers by value, and the views keep them. The controller,
    // the effects and the looks must therefore live as long as those views are in use.
    const SkillAssetBundleLoader* skillLooks = &looks;
    std::set<std::string> paths;
    int registered = 0;
    NewGameController* controller = &controller_;
    NewEffectController* effects = effects_;
    enum class Kind { Skill, Piece, Weapon };
    auto add = [&](const std::string& path, Kind kind) {
        // A path gets one root, whatever its kind. Skills are walked before pieces, so a path
        // named by both is built as a skill and the piece's call returns here.
        if (path.empty() || !paths.insert(path).second) return;
        const auto* prefab = assets.FindByPath<Lockstep::EntityPrefab>(path);
        if (!prefab) return;
        const char* prefix = kind == Kind::Piece ? "SkillPiece:" : kind == Kind::Weapon ? "WeaponSkill:" : "Skill:";
        Engine::Object& root =
            scene_.CreateTemplate(prefix + path, [controller, effects, kind, skillLooks](Engine::Object& o) {
                if (kind == Kind::Piece) {
                    o.Add<SkillPieceEntity>().controller = controller;
                    return;
                }
                if (kind == Kind::Weapon) {
                    WeaponSkillPrefabRoot& weapon = o.Add<WeaponSkillPrefabRoot>();
                    weapon.controller = controller;
                    weapon.looks = skillLooks;
                    return;
                }
                SkillEntity& view = o.Add<SkillEntity>();
                view.controller = controller;
                view.effects = effects;
                view.looks = skillLooks;
            });
        updater.RegisterTemplate(prefab->Id(), root, SkillViewSettings());
        // One idle view a template is there before the first cast.
        updater.Preload(prefab->Id(), 1);
        // Reached only once a template is registered, so Owns answers false for a path whose
        // prefab was not found.
        templates_.push_back(prefab->Id());
        ++registered;
    };
    // A weapon skill's view holds the weapon object while the skill boots; the others are skills' effects.
    for (const Lockstep::SkillData* data : assets.AllOf<Lockstep::SkillData>())
        add(data->PrefabName, data->skillType == Lockstep::SkillType::WEAPON_SKILL ? Kind::Weapon : Kind::Skill);
    for (const Lockstep::SkillPieceData* data : assets.AllOf<Lockstep::SkillPieceData>())
        add(data->PrefabName, Kind::Piece);
    return registered;
}

bool MatchEffects::Owns(uint32_t templateId) const {
    return std::find(templates_.begin(), templates_.end(), templateId) != templates_.end();
}

// A registered root carries one of these three components, so the first one found settles the
// kind. True means the view was started on its entity here; false means it belongs to something
// else.
bool MatchEffects::OnViewMade(Engine::Object& view, Lockstep::EntityRef ref, Lockstep::Frame& frame) {
    if (SkillEntity* skill = view.Get<SkillEntity>()) {
        skill->ActingWithEntity(ref, frame);
        return true;
    }
    if (SkillPieceEntity* piece = view.Get<SkillPieceEntity>()) {
        piece->ActingWithEntity(ref, frame);
        return true;
    }
    if (WeaponSkillPrefabRoot* weapon = view.Get<WeaponSkillPrefabRoot>()) {
        weapon->ActingWithEntity(ref, frame);
        return true;
    }
    return false;
}

bool MatchEffects::OnViewGone(Engine::Object& view, Lockstep::EntityRef) {
    if (SkillEntity* skill = view.Get<SkillEntity>()) {
        skill->DoDestroy();
        return true;
    }
    if (WeaponSkillPrefabRoot* weapon = view.Get<WeaponSkillPrefabRoot>()) {
        weapon->DoDestroy();
        return true;
    }
    // A piece needs no ending step here but still counts as handled.
    return view.Get<SkillPieceEntity>() != nullptr;
}

// Null both for an unknown ref and for an entry whose view is empty, so callers need a single
// check.
PlayerEntity* MatchEffects::Hero(Lockstep::EntityRef ref) const {
    auto it = controller_.characterViewDictionary.find(ref);
    return it == controller_.characterViewDictionary.end() || !it->second ? nullptr : &*it->second;
}

// The looks are copied only when the part is first added, while the team flag is refreshed on each
// call, so a change of side shows without rebuilding the part.
MyRobotFXController& MatchEffects::FxOf(PlayerEntity& hero) {
    MyRobotFXController* fx = hero.Owner().Get<MyRobotFXController>();
    if (!fx) {
        fx = &hero.Owner().Add<MyRobotFXController>();
        fx->CopyLooks(robotEffects_);
    }
    fx->isTeamWithMain = hero.isTeamWithMain;
    return *fx;
}

ForceMovePlayer& MatchEffects::ForceOf(PlayerEntity& hero) {
    ForceMovePlayer* force = hero.Owner().Get<ForceMovePlayer>();
    if (!force) force = &hero.Owner().Add<ForceMovePlayer>();
    return *force;
}

// Finds or adds the part as FxOf does, and sets the side anew on each call.
WeaponEntity& MatchEffects::WeaponOf(PlayerEntity& hero) {
    WeaponEntity* weapon = hero.Owner().Get<WeaponEntity>();
    if (!weapon) weapon = &hero.Owner().Add<WeaponEntity>();
    weapon->side = hero.isTeamWithMain ? ShotSide::Ally : ShotSide::Enemy;
    return *weapon;
}

// The two explosion types overrule the side passed in: a teammate's explosion given Enemy still
// comes out as Ally. For other types a missing side counts as Enemy.
ShotSide EffectSide(NewEffectType type, std::optional<ShotSide> side) {
    // A teammate going down bursts in our colours, an enemy in theirs, whoever's shot it was.
    if (type == NewEffectType::EXPLOSION_TEAM_PLAYERS) return ShotSide::Ally;
    if (type == NewEffectType::EXPLOSION_ENEMY_PLAYERS) return ShotSide::Enemy;
    return side.value_or(ShotSide::Enemy);
}

NewExplosion* MatchEffects::ActiveEffect(NewEffectType type, glm::vec3 position, std::optional<ShotSide> side,
                                         float yawDegrees) {
    if (!effects_) return nullptr;
    NewExplosion* effect = effects_->ActiveEffectInGame(type, position, EffectSide(type, side));
    // Turns the effect about the up axis in the same sense as GroundDirection, so 90 degrees takes
    // +z to +x.
    if (effect && yawDegrees != 0.0f)
        effect->Owner().SetRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
    return effect;
}

std::size_t MatchEffects::ActiveSkillViews() const {
    std::size_t n = 0;
    for (const SkillEntity* view : root_.GetAllInChildren<SkillEntity>())
        if (view->bound) ++n;
    return n;
}

// Repeated calls do little: once the hero's effects part is this fx, the rest is skipped. FxOf
// runs before that test, so the team flag is refreshed even then. The parts sit on the hero's own
// object, but the device models belong to this one and are shared by the heroes through a plain
// pointer.
void MatchEffects::Dress(PlayerEntity& hero) {
    MyRobotFXController& fx = FxOf(hero);
    if (hero.Effects() == &fx) return;
    DeviceController* devices = hero.Owner().Get<DeviceController>();
    if (!devices) devices = &hero.Owner().Add<DeviceController>();
    devices->models = devices_.get();
    if (hero.SkinRenderer()) devices->Bind(hero.SkinRenderer()->Owner());
    hero.SetParts(&WeaponOf(hero), devices, &fx, &ForceOf(hero));
    hero.higherCompare = HigherMaterial;
}

// Does the dressing alone, needing neither a renderer nor a simulation frame.
void MatchEffects::DressHeroes() {
    for (Lockstep::EntityRef key : controller_.characterViewKeys)
        if (PlayerEntity* hero = Hero(key)) Dress(*hero);
}

// A hero is drawn only if it has both a view and a simulated hero. Without a current frame no hero
// is drawn, but skills, pieces, weapon skills and one-shot effects still are.
void MatchEffects::Draw(Engine::Renderer& renderer, const ShotEffects& shots) {
    const EffectPainter painter(shots, renderer);
    Lockstep::Frame* frame = controller_.CurrentFrame();
    const float dt = static_cast<float>(scene_.GetTime().Delta());
    const std::vector<SkillEntity*> skills = root_.GetAllInChildren<SkillEntity>();
    for (Lockstep::EntityRef key : controller_.characterViewKeys) {
        PlayerEntity* hero = Hero(key);
        const Lockstep::Hero* simulated = frame ? frame->GetHero({key._index, key._version}) : nullptr;
        if (!hero || !simulated) continue;
        Dress(*hero);
        WeaponEntity& weapon = WeaponOf(*hero);
        MyRobotFXController& fx = FxOf(*hero);
        // Its lift sets the size of the ground ring below: a lift of 1.5 gives a radius of 0.5 +
        // 0.6 = 1.1, and no lift gives no ring.
        ForceMovePlayer& force = ForceOf(*hero);
        const bool dead = simulated->HeroStats.IsDie;
        // An invisible teammate does not count as hidden; only an invisible enemy does.
        const bool hiddenEnemy = simulated->HeroStats.IsInvisible && !hero->isTeamWithMain;
        // InitWeapon comes before Sync, and a dead hero's weapon is reset after both, so the reach
        // and the drawing below work from the state after the reset.
        weapon.InitWeapon(simulated->Weapon, *frame, hero->heroType);
        weapon.Sync(simulated->Weapon, dt);
        if (dead) weapon.ResetWeapon();
        // Reported for the main player's hero alone, and only when a callback is set.
        if (const std::optional<float> reach = weapon.ChargedReach(); reach && hero->IsMainPlayer && localAimRange)
            localAimRange(*reach);
        weapon.Draw(painter, dead, hiddenEnemy);
        // Thrown up, the hero leaves a widening ring on the ground under it.
        if (force.ModelLift() > 0.0f && !hiddenEnemy)
            painter.Ring(hero->Owner().Position(), 0.5f + 0.4f * force.ModelLift(),
                         EffectPainter::Tone(hero->isTeamWithMain ? ShotSide::Ally : ShotSide::Enemy, 0.8f));
        fx.Draw(painter, dead);
    }
    for (const SkillEntity* view : skills) view->Draw(painter);
    for (const SkillPieceEntity* view : root_.GetAllInChildren<SkillPieceEntity>()) view->Draw(painter);
    for (const WeaponSkillPrefabRoot* view : root_.GetAllInChildren<WeaponSkillPrefabRoot>())
        view->Draw(shots, renderer);
    // Comes last, so one-shot effects reach the renderer after the heroes and skills.
    if (effects_) effects_->Draw(painter);
}

}  // namespace Game
