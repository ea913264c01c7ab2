// Every weapon, skill and fury of the shipped roster, cast from the built
// content at dummies on the real hero rules: each shows its own effect and
// gives back every skill, bullet and piece it took; a caster killed or
// stunned at any moment of any of them comes back whole; and no move of the
// caster passes a wall.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "sim/combat/hero/attr_effect_rules.h"
#include "sim/combat/hero/hero_movement.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/core/frame/assets/hero_data.h"
#include "skills/kind_arena.h"

namespace Lockstep::test {
namespace {

// The effects a skill can leave, as seen over the whole cast.
enum Seen : unsigned {
    kDamage = 1,   // the enemy lost health
    kControl = 2,  // the enemy was stunned, frozen, slowed, blinded or held
    kMove = 4,     // the caster or the enemy was moved by the skill
    kShield = 8,   // the caster was buffed, or the skill raised a shield or walls
    kHeal = 16,    // the wounded caster or ally gained health
};

std::string Names(unsigned seen) {
    std::string out;
    for (auto [bit, name] :
         {std::pair{kDamage, "damage"}, {kControl, "control"}, {kMove, "move"}, {kShield, "shield"}, {kHeal, "heal"}}) {
        if (seen & bit) out += std::string(out.empty() ? "" : " ") + name;
    }
    return out.empty() ? "nothing" : out;
}

constexpr int kHealth = 9000;

struct RosterArena : KindArena {
    explicit RosterArena(std::vector<StaticColliderData> walls = {}) : KindArena(std::move(walls)) {
        LoadShippedAssets();
        // The modes offer the content's effect and casting kinds.
        auto mode = std::make_unique<QuietMode>();
        for (const AttrEffect* effect : assets.AllOf<AttrEffect>()) mode->arrSkillEffect.push_back({effect->Guid()});
        for (const AttrCastingEffect* casting : assets.AllOf<AttrCastingEffect>()) {
            mode->arrCastingEffect.push_back({casting->Guid()});
        }
        const BaseGameData& modeData = Add(std::move(mode), "mode-roster");
        config.gameConfig.Guid = "mode-roster";
        for (const HeroConfig* hero : assets.AllOf<HeroConfig>()) config.heroConfigs.push_back({hero->Guid()});
        Start();
        frame->Global().gameController._gameData = AssetRefBaseGameData{modeData.Id()};
    }

    Hero& Body(TeamId team, FPVector2 at, int health, HeroType type = HeroType{}) {
        const HeroConfig* config = FindHero(type);
        const WeaponData* weapon = config ? config->weaponData.Instance(assets) : nullptr;
        Hero& hero = AddHero(team, at, weapon);
        hero.Fields.HeroType = static_cast<decltype(hero.Fields.HeroType)>(type);
        // Where its skills leave it, as the spawn sets it.
        const HeroPosSkillData* pos = config ? config->heroPosSkillData.Instance(assets) : nullptr;
        hero.Fields._posKillConfig = AssetRefHeroPosSkillData{pos ? pos->Id() : 0};
        // The hero's own stats at level 1, so that its weapon deals the damage of its row.
        if (const HeroStatsData* stats = config ? config->statsData.Instance(assets) : nullptr) {
            HeroStatsRules::Init(hero, *stats, config->heroUpgrade, 1);
            hero.DynamicBody.InitDynamic(stats->ShapeConfig, FP::_1);
            hero.DynamicBody.Layer = TagManager::Layer(TagManager::PLAYER);
            hero.Fields.heroRadius = stats->ShapeConfig.CircleRadius;
        }
        hero.EntityHealthComponent.MaxHealth = FP::FromInt(kHealth);
        hero.EntityHealthComponent.CurrentHealth = FP::FromInt(health);
        HeroAttrRules::Init(*frame, hero);
        hero.HeroStats.IsCanMove = hero.HeroStats.IsCanFire = hero.HeroStats.IsCanUseSkill = true;
        return hero;
    }

    const HeroConfig* FindHero(HeroType type) const {
        for (const HeroConfig* hero : assets.AllOf<HeroConfig>()) {
            if (hero->heroType == type) return hero;
        }
        return nullptr;
    }
};

// One thing to cast: a hero's weapon (plain or fully charged) or a skill.
struct Cast {
    std::string name;
    HeroType hero{};   // the caster, whose weapon is cast
    std::string guid;  // or the skill of this GUID
    bool charged = false;
    FPVector2 enemyAt{FP::_0, Fp(2.2)};  // also the aim
};

std::vector<Cast> Roster() {
    RosterArena arena;
    std::vector<Cast> casts;
    for (const HeroConfig* hero : arena.assets.AllOf<HeroConfig>()) {
        const std::string name = "weapon of hero " + std::to_string(static_cast<int>(hero->heroType));
        casts.push_back({name, hero->heroType, {}, false});
        const WeaponData* weapon = hero->weaponData.Instance(arena.assets);
        if (dynamic_cast<const WeaponChargeStepData*>(weapon) ||
            dynamic_cast<const WeaponMoveChargeStepData*>(weapon)) {
            casts.push_back({name + ", charged", hero->heroType, {}, true});
        }
    }
    for (const SkillData* skill : arena.assets.AllOf<SkillData>()) {
        if (skill->skillType == SkillType::WEAPON_SKILL || skill->skillType == SkillType::NONE) continue;
        // A fury is cast by the hero it belongs to, a selectable skill by hero 0.
        HeroType caster{};
        for (const HeroConfig* hero : arena.assets.AllOf<HeroConfig>()) {
            if (hero->furyInfo.skillType == skill->skillType) caster = hero->heroType;
        }
        Cast cast{skill->Guid(), caster, skill->Guid(), false};
        // The enemy stands within the skill's reach.
        if (skill->Range > FP::_0) cast.enemyAt.Y = FPMath::Min(cast.enemyAt.Y, skill->Range * Fp(0.8));
        // The shield throws back the enemies between it and its caster.
        if (skill->skillType == SkillType::NEUTRON_SHIELD) cast.enemyAt = {Fp(0.9), Fp(0.3)};
        casts.push_back(cast);
    }
    return casts;
}

// What each kind of cast must be seen to do (more is allowed).
unsigned Expected(const RosterArena& arena, const Cast& c) {
    if (c.guid.empty()) {
        // Hero 2's slug shoves, the dashing heroes' charged trigger is a lunge.
        const int type = static_cast<int>(c.hero);
        unsigned seen = kDamage;
        if (type == 2 || (c.charged && (type == 7 || type == 10))) seen |= kMove;
        return seen;
    }
    static const std::map<SkillType, unsigned> bySkill = {
        {SkillType::SHIELD, kShield},
        {SkillType::GRAPE_SHOT, kDamage},
        {SkillType::TIMER_BOMB, kDamage | kControl},
        {SkillType::SUPER_ROCKET, kDamage},
        {SkillType::INVISIBLE, kShield},
        {SkillType::LASER, kDamage},
        {SkillType::FLAME_THROWER, kDamage | kControl},
        {SkillType::REAPER_SALIVA, kDamage | kControl},
        {SkillType::ICE_BALL, kDamage | kControl},
        {SkillType::METEOR_SLAM, kDamage | kControl | kMove},
        {SkillType::DEADLY_BEAM, kDamage},
        {SkillType::GHOST_FADE, kDamage | kMove},
        {SkillType::BLACK_HOLE, kDamage | kControl},
        {SkillType::CRAZY_CHARGE, kDamage | kControl | kMove},
        {SkillType::LAZER_FAN, kDamage},
        {SkillType::ROCKET_HOOK, kDamage | kControl | kMove},
        {SkillType::BULLET_VOLLEY, kDamage},
        {SkillType::HEALING_TURRET, kHeal},
        {SkillType::CLOSE_UP, kDamage | kControl | kMove},
        {SkillType::SPREAD_SHOT, kDamage},
        {SkillType::SUPER_FALLING_ROCKET, kDamage},
        {SkillType::NEUTRON_SHIELD, kShield | kMove},
        {SkillType::ROLLING_SHOT, kDamage | kMove},
        {SkillType::BEYOND_GOD, kShield},
        {SkillType::SMOKE_BOMB, kControl},
        {SkillType::UPPER_CUT, kDamage | kControl | kMove},
        {SkillType::SUPER_TRIPEBOMB, kDamage},
        {SkillType::MULTI_BIG_SHOT, kDamage},
        {SkillType::JUGEMENTSHOT, kDamage | kMove},
        {SkillType::HAM_THROW, kDamage | kControl},
        {SkillType::DUAL_ARENA, kDamage | kShield},
        {SkillType::ANGRY_SHOT, kDamage},
        {SkillType::SYMPHONY_OF_ROCK, kDamage | kControl | kHeal},
        {SkillType::EYE_OF_TEMPEST, kDamage},
    };
    const SkillData* data = arena.assets.FindByGuid<SkillData>(c.guid);
    auto found = data ? bySkill.find(data->skillType) : bySkill.end();
    return found == bySkill.end() ? 0 : found->second;
}

bool Controlled(Frame& f, Hero& hero) {
    for (AttrEffectType type : {AttrEffectType::EF_STUN, AttrEffectType::EF_FREEZE, AttrEffectType::EF_SLOW,
                                AttrEffectType::EF_BLIND, AttrEffectType::EF_ARMOR_DOWN}) {
        if (AttrEffectRules::GetAttrEffectControllerByType(f, hero, type)) return true;
    }
    return hero.HeroAttr.IsEfHold;
}

bool Buffed(Frame& f, Hero& hero) {
    for (AttrEffectType type :
         {AttrEffectType::EF_ARMOR_UP, AttrEffectType::EF_ARMOR_FIXED, AttrEffectType::EF_INVISIBLE,
          AttrEffectType::EF_SPEED_UP, AttrEffectType::EF_DAMAGE_UP, AttrEffectType::EF_SPEED_ATK_UP}) {
        if (AttrEffectRules::GetAttrEffectControllerByType(f, hero, type)) return true;
    }
    return false;
}

// One tick, with the forced moves (knock-backs, pulls) that the hero system
// would run, and the heroes' effects run out (a bleed bleeding) as the
// entity-attribute system runs them.
void Step(RosterArena& arena) {
    arena.Tick();
    HeroIterator heroes = arena.frame->GetAllHeroes(false);
    while (heroes.Next()) {
        Hero& hero = *heroes.Current;
        if (hero.ForceMove.IsSpecialMove) HeroEntityRules::ForceHeroMove(*arena.frame, hero);
        AttrEffectRules::Update(*arena.frame, hero);
    }
}

// A skill entity that stops bullets, as the neutron shield does.
bool ShieldUp(Frame& f) {
    SkillIterator it = f.GetAllSkills(false);
    while (it.Next()) {
        if (it.Current->DynamicBody.Layer == TagManager::Layer(TagManager::SKILL_NEUTRON)) return true;
    }
    return false;
}

const FPVector2 kAllyAt{Fp(-0.8), Fp(0.4)};

// A caster facing +y at the origin, wounded; a wounded ally beside it and an
// enemy ahead at the aim.
struct Scene {
    RosterArena arena;
    Hero* caster = nullptr;
    Hero* enemy = nullptr;
    Hero* ally = nullptr;

    explicit Scene(const Cast& c, std::vector<StaticColliderData> walls = {}, bool withOthers = true)
        : arena(std::move(walls)) {
        caster = &arena.Body(TeamId::BLUE, {}, kHealth / 2, c.hero);
        if (withOthers) {
            enemy = &arena.Body(TeamId::RED, c.enemyAt, kHealth);
            ally = &arena.Body(TeamId::BLUE, kAllyAt, kHealth / 2);
        }
        caster->Transform2D.Rotation = FP::_0;
        caster->Weapon.AngleFire = FP::_0;
    }

    void Fire(const Cast& c, FPVector2 aim) {
        if (!c.guid.empty()) {
            const SkillData* data = arena.assets.FindByGuid<SkillData>(c.guid);
            ASSERT_NE(data, nullptr) << c.guid;
            arena.CastFacing(*caster, *data, aim);
            return;
        }
        Weapon& weapon = caster->Weapon;
        weapon.CurrentTimeTrigger = FP::FromInt(10);
        if (c.charged) {
            PrepareFire(*arena.frame, *caster);
            arena.Tick(arena.TicksFor(FP::_2));
        }
        PlayerFireBullet(*arena.frame, *caster, aim);
    }

    // Ticks until nothing of the cast is left (at most ten seconds), the
    // caster's trigger included; what it was seen to do.
    unsigned RunOut() {
        unsigned seen = 0;
        const FPVector2 casterFrom = caster->Transform2D.Position;
        const FPVector2 enemyFrom = enemy->Transform2D.Position;
        const int limit = arena.TicksFor(FP::FromInt(10));
        for (int i = 0; i < limit && Busy(); ++i) {
            Step(arena);
            Frame& f = *arena.frame;
            if (Controlled(f, *enemy)) seen |= kControl;
            if (Buffed(f, *caster) || arena.LivePieces() > 0 || ShieldUp(f)) seen |= kShield;
            if (FPVector2::Distance(caster->Transform2D.Position, casterFrom) > Fp(0.5) ||
                FPVector2::Distance(enemy->Transform2D.Position, enemyFrom) > Fp(0.3)) {
                seen |= kMove;
            }
            if (KindArena::Health(*caster) > kHealth / 2 || KindArena::Health(*ally) > kHealth / 2) seen |= kHeal;
        }
        if (KindArena::Health(*enemy) < kHealth) seen |= kDamage;
        return seen;
    }

    bool Busy() {
        return arena.LiveSkills() > 0 || arena.LiveBullets() > 0 || arena.LivePieces() > 0 || caster->Weapon.IsFiring;
    }
};

std::string Where(const Cast& c) { return c.name; }

TEST(RosterCasts, EachShowsItsOwnEffectAndGivesEverySlotBack) {
    const std::vector<Cast> casts = Roster();
    // 16 weapons, 5 of them charged too, 18 selectable skills and 16 furies.
    EXPECT_EQ(casts.size(), 16u + 5u + 18u + 16u);
    for (const Cast& c : casts) {
        Scene scene(c);
        const unsigned expected = Expected(scene.arena, c);
        ASSERT_NE(expected, 0u) << Where(c) << ": no expectation for it here";
        scene.Fire(c, c.enemyAt);
        const unsigned seen = scene.RunOut();
        EXPECT_EQ(seen & expected, expected) << Where(c) << ": expected " << Names(expected) << ", saw " << Names(seen);
        EXPECT_EQ(scene.arena.LiveSkills(), 0) << Where(c);
        EXPECT_EQ(scene.arena.LiveBullets(), 0) << Where(c);
        EXPECT_EQ(scene.arena.LivePieces(), 0) << Where(c);
        EXPECT_FALSE(scene.caster->Weapon.IsFiring) << Where(c) << ": the trigger ended";
        EXPECT_GE(KindArena::Health(*scene.ally), kHealth / 2) << Where(c) << ": an ally is never hurt";
        EXPECT_FALSE(scene.enemy->HeroAttr.IsEfHold) << Where(c);
        EXPECT_TRUE(scene.arena.log.errors.empty()) << Where(c) << ": " << scene.arena.log.errors.front();
    }
}

void ExpectWhole(const Hero& hero, const std::string& what) {
    EXPECT_FALSE(hero.HeroStats.IsSpecialMove) << what;
    EXPECT_FALSE(hero.HeroAttr.IsImmunity) << what;
    EXPECT_TRUE(hero.DynamicBody.IsEnabled()) << what;
    EXPECT_FALSE(hero.DynamicBody.IsTrigger()) << what;
    EXPECT_TRUE(hero.HeroAttr.IsCanMove) << what;
    EXPECT_TRUE(hero.HeroAttr.IsCanFireBullet) << what;
    EXPECT_TRUE(hero.HeroAttr.IsCanUseSkill) << what;
    EXPECT_FALSE(hero.HeroAttr.IsEfHold) << what;
    EXPECT_FALSE(hero.HeroAttr.CastingEffect.IsActive) << what;
    EXPECT_FALSE(hero.Weapon.IsFiring) << what;
}

// Killed or stunned on the first tick, early, midway or late in any cast, the
// caster is whole again once it has respawned or recovered, and nothing of the
// cast is left.
TEST(RosterCasts, CasterKilledOrStunnedInAnyPhaseIsWholeAfterwards) {
    for (const Cast& c : Roster()) {
        for (const bool kill : {true, false}) {
            for (const double at : {0.0, 0.15, 0.4, 0.9}) {
                Scene scene(c);
                RosterArena& arena = scene.arena;
                Hero& hero = *scene.caster;
                scene.Fire(c, c.enemyAt);
                arena.Tick(1 + arena.TicksFor(Fp(at)));
                if (kill) {
                    hero.HeroStats.IsDie = true;
                    hero.EntityHealthComponent.CurrentHealth = FP::_0;
                } else {
                    HeroAttrRules::SetStunEffect(*arena.frame, hero, true);
                }
                scene.RunOut();
                if (kill) {
                    // What the respawn does, and no more: whatever else the cast left stays.
                    WeaponReset(*arena.frame, hero.Weapon);
                    HeroStatsRules::Reset(*arena.frame, hero);
                    HeroAttrRules::Init(*arena.frame, hero);
                    hero.DynamicBody.SetFlag(DynamicBody::Enabled, true);
                } else {
                    HeroAttrRules::SetStunEffect(*arena.frame, hero, false);
                }
                const std::string what = Where(c) + (kill ? ", killed" : ", stunned") + " at " + std::to_string(at);
                EXPECT_EQ(arena.LiveSkills(), 0) << what;
                EXPECT_EQ(arena.LiveBullets(), 0) << what;
                EXPECT_EQ(arena.LivePieces(), 0) << what;
                ExpectWhole(hero, what);
                EXPECT_FALSE(scene.enemy->HeroAttr.IsEfHold) << what;
            }
        }
    }
}

// A wall across the way two units ahead: whatever the cast, the caster stops
// a body's radius short of it.
TEST(RosterCasts, NoMoveOfTheCasterPassesAWall) {
    const FP face = FP::_2;
    const std::vector<StaticColliderData> walls = {Wall({FP::_0, face + Fp(0.5)}, {FP::FromInt(6), Fp(0.5)})};
    for (const Cast& c : Roster()) {
        Scene scene(c, walls, false);
        RosterArena& arena = scene.arena;
        Hero& hero = *scene.caster;
        // A far aim: every move runs its full length toward the wall.
        scene.Fire(c, {FP::_0, FP::FromInt(6)});
        FP furthest = hero.Transform2D.Position.Y;
        const int limit = arena.TicksFor(FP::FromInt(10));
        for (int i = 0; i < limit && (arena.LiveSkills() > 0 || hero.Weapon.IsFiring); ++i) {
            Step(arena);
            furthest = FPMath::Max(furthest, hero.Transform2D.Position.Y);
        }
        EXPECT_LE(furthest, face - hero.Fields.heroRadius + Fp(0.01))
            << Where(c) << " reached y " << furthest.AsDouble();
    }
}

}  // namespace
}  // namespace Lockstep::test
