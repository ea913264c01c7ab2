// A small arena for the combat tests: the bullet and skill systems over the
// combat skill rules, hero services that record the damage and castings they
// are asked for, heroes placed by hand and optional walls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../core/systems/match_fixture.h"
#include "platform/lockstep/physics/shape.h"
#include "sim/combat/skills/combat_skill_rules.h"
#include "sim/combat/skills/match_combat_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/weapons/bullet_kinds.h"
#include "sim/combat/weapons/gun_skill_data.h"
#include "sim/combat/weapons/weapon_kinds.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/combat_systems.h"

namespace Lockstep::test {

struct Hit {
    EntityRef target;
    FP damage;
};

// Every weapon hit deals 100; a casting marks the hero's casting active.
class FakeHeroServices final : public HeroServices {
public:
    mutable std::vector<Hit> hits;
    mutable std::vector<std::string> calls;

    bool IsEnemyTeam(const Hero& a, const Hero& b) const override {
        return &a != &b && (a.Fields.TeamId != b.Fields.TeamId || a.Fields.TeamId == TeamId::NONE);
    }
    DamageDetail GetDamageDetail(Frame&, Bullet*, Hero& hero, Skill*) const override {
        DamageDetail d{};
        d.Source = hero._entity._ref;
        d.Damage = FP::FromInt(100);
        return d;
    }
    void TakeDamageDetail(Frame&, DamageDetail& d, Entity& e, uint8_t) const override {
        hits.push_back({e._ref, d.Damage});
    }
    void TakeDamageFromWeaponSkill(Frame&, Hero&, uint8_t, Entity& target, Bullet*, Skill*) const override {
        hits.push_back({target._ref, FP::FromInt(100)});
    }
    void ApplyEffectForEntity(Frame&, Entity&, Skill&, const AttrEffectData&, FP) const override {
        calls.push_back("effect");
    }
    void AddCasting(Frame&, Hero& hero, EntityRefSkill, const CastingEffectData&) const override {
        calls.push_back("AddCasting");
        hero.HeroAttr.CastingEffect.IsActive = true;
    }
    void SetSpecicalMove(Frame&, Hero&, bool on) const override { calls.push_back(on ? "special on" : "special off"); }
    void ResetAutoRegen(Frame&, Hero&) const override {}
    void UpdateMoveSpeed(Frame&, Hero&) const override { calls.push_back("UpdateMoveSpeed"); }
    mutable std::vector<FPVector2> pushedTo;
    void SetUpMove2D(Frame&, Hero&, FPVector2, FPVector2 to, FP) const override { pushedTo.push_back(to); }
};

// Survival bombs are not part of these tests.
class ArenaSkillRules final : public CombatSkillRules {
public:
    using CombatSkillRules::CombatSkillRules;
    void BombUpdate(Frame&, BoomEntity&) const override {}
    void BombTriggerWithOther(Frame&, BoomEntity&) const override {}
};

inline constexpr FP Fp(double v) { return FP::FromRaw(static_cast<int64_t>(v * 65536.0)); }

struct CombatFixture {
    Calls calls;
    AssetDatabase assets;
    FrameContext context;
    RuntimeConfig config;
    MatchLog log;
    FakeHeroRules heroRules;
    FakeHeroServices services;
    ArenaSkillRules skillRules{services};
    MatchHeroServices heroServices;
    ArenaSkillRules matchRules{heroServices};
    // Runs the bullets and skills on the hero rules themselves rather than the recording services.
    bool withHeroRules = false;
    // The frame's links to the match's rules (a skill hit's damage by level, ...); none unless a test sets them.
    CombatLinks* links = nullptr;
    StaticColliderSet statics;
    PhysicsLayers layers;
    std::unique_ptr<MatchSystems> match;
    std::unique_ptr<Frame> frame;
    int32_t tick = 0;

    explicit CombatFixture(std::vector<StaticColliderData> walls = {}) : statics(std::move(walls)) {
        heroRules.calls = &calls;
        std::vector<std::string> names(TagManager::Names.begin(), TagManager::Names.end());
        layers = PhysicsLayers(names);
        AddAsset(assets, std::make_unique<MapAsset>(), "map-arena");
        config.Seed = 5;
        config.Map.Guid = "map-arena";
        context.PlayerCount = 1;
        context.Assets = &assets;
    }

    template <typename T>
    const T& Add(std::unique_ptr<T> asset, std::string guid) {
        return AddAsset(assets, std::move(asset), std::move(guid));
    }

    // Builds the match; assets must all be added before.
    Frame& Start() {
        MatchSetup setup;
        setup.Config = &config;
        setup.Rules = {&heroRules, withHeroRules ? &matchRules : &skillRules, nullptr};
        setup.Log = &log;
        setup.Links = links;
        setup.Geometry.Statics = &statics;
        setup.Geometry.Layers = &layers;
        // As in a real match: frames are compared by their serialised form, never their padding.
        setup.CrossPlatformChecksum = true;
        std::vector<std::unique_ptr<SystemBase>> list;
        list.push_back(std::make_unique<BulletSystem>());
        list.push_back(std::make_unique<SkillSystem>());
        match = std::make_unique<MatchSystems>(setup, std::move(list));
        frame = match->CreateFrame(context);
        return *frame;
    }

    Hero& AddHero(TeamId team, FPVector2 position, const WeaponData* weapon = nullptr) {
        Hero& hero = *NotNull(frame->CreateHero());
        hero.Fields.TeamId = team;
        hero.Transform2D.Position = position;
        hero.DynamicBody.InitDynamic(Shape2D::Circle(Fp(0.4)), FP::_1);
        hero.DynamicBody.Layer = TagManager::Layer(TagManager::PLAYER);
        hero.Fields.layerBulletTrigger = TagManager::Mask(TagManager::PLAYER) | TagManager::Mask(TagManager::WALL) |
                                         TagManager::Mask(TagManager::SKILL_NEUTRON);
        hero.Fields.layerBulletEnvTrigger = hero.Fields.layerBulletTrigger | Constant::LayerEnvirment;
        hero.Fields.layerEnemy = TagManager::Mask(TagManager::PLAYER);
        hero.EntityHealthComponent.CurrentHealth = FP::FromInt(1000);
        hero.HeroStats.IsCanFire = true;
        hero.HeroStats.IsCanUseSkill = true;
        hero.HeroStats.IsCanMove = true;
        hero.Weapon.HeroRef = RefCast<EntityRefHero>(hero._entity._ref);
        if (weapon) {
            hero.Weapon._WeaponDataRef = AssetRef<WeaponData>{weapon->Id()};
            UpdateByAttackSpeed(*frame, hero.Weapon, FP::_0);
            WeaponInit(*frame, hero.Weapon);
            hero.Weapon.CurrentTimeReload = hero.Weapon.WpTimeReload;
        }
        return hero;
    }

    // One tick of the systems; the weapon's own update runs first, as the hero
    // component system would run it.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            HeroIterator heroes = frame->GetAllHeroes(false);
            while (heroes.Next()) WeaponUpdate(*frame, heroes.Current->Weapon);
            TickBuilder b(++tick, context.PlayerCount);
            frame->Simulate(b.tick, true);
        }
    }

    // Casts a skill from the hero toward posFire as the skill system would.
    Skill& Cast(Hero& hero, const SkillData& data, FPVector2 posFire) {
        Skill& skill = *NotNull(frame->CreateSkill());
        skill.Fields.HeroRef = RefCast<EntityRefHero>(hero._entity._ref);
        skill.Fields.posFire = posFire;
        skill.Transform2D.Position = hero.Transform2D.Position;
        Lockstep::CastingSkill(*frame, hero, data, skill, FP::_1);
        return skill;
    }

    int LiveSkills() {
        int n = 0;
        SkillIterator it = frame->GetAllSkills(false);
        while (it.Next()) ++n;
        return n;
    }
    int LiveBullets() {
        int n = 0;
        BulletIterator it = frame->GetAllBullets(false);
        while (it.Next()) ++n;
        return n;
    }
    int HitsOn(const Hero& hero) const {
        int n = 0;
        for (const Hit& h : services.hits) n += h.target == hero._entity._ref;
        return n;
    }
};

// A straight bullet of speed 10 and radius 0.2.
inline std::unique_ptr<BulletNormalData> StraightBullet() {
    auto b = std::make_unique<BulletNormalData>();
    b->StartSpeed = FP::FromInt(10);
    b->MaxSpeed = FP::FromInt(10);
    b->ShapeConfig = Shape2D::Circle(Fp(0.2));
    return b;
}

inline StaticColliderData Wall(FPVector2 at, FPVector2 halfSize) {
    StaticColliderData wall;
    wall.Name = "wall";
    wall.Position = at;
    wall.Shape = Shape2D::Box(halfSize);
    wall.Layer = TagManager::Layer(TagManager::WALL);
    return wall;
}

}  // namespace Lockstep::test
