/*
 * Casts the movement skills in a small match and checks where the caster and its targets end up,
 * what the targets took, and that the caster is free to act again. Kinds() builds one data set per
 * skill; a test hands one to a new MoveArena, calls StartMatch, places heroes with Body, casts,
 * and ticks until no skill is left. The arena runs on MoveHeroServices, which writes down damage
 * and effects instead of applying them but leaves movement and casting state to the real rules.
 * The order matters: skill data is added before StartMatch, and heroes are placed after it,
 * because that is where the frame is made. The later tests call MoveSkillData::GetEndPos directly
 * or set up single edge cases by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "../combat_fixture.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/combat/skills/moves/charge_skill_data.h"
#include "sim/combat/skills/moves/close_up_skill_data.h"
#include "sim/combat/skills/moves/dash_shoot_skill_data.h"
#include "sim/combat/skills/moves/leap_skill_data.h"
#include "sim/combat/skills/moves/move_weapon_skill_data.h"
#include "sim/combat/skills/moves/throw_skill_data.h"

namespace Lockstep::test {
namespace {

// The hero rules themselves, recording the damage and the effects that the
// move skills hand out.
class MoveHeroServices final : public HeroServices {
public:
    // Team checks, casting, the special-move flag, speed and 2D moves are forwarded here, so the
    // state that ExpectNormal reads is written by the real rules and not by a stub.
    MatchHeroServices real;
    // Mutable because the service methods that append to these lists are const. An entity is
    // appended once per call, so duplicates are kept and a target hit twice counts twice.
    mutable std::vector<EntityRef> damaged;
    mutable std::vector<EntityRef> affected;

    bool IsEnemyTeam(const Hero& a, const Hero& b) const override { return real.IsEnemyTeam(a, b); }
    // A fixed detail, 100 damage with the hero as its source, keeps the outcome independent of
    // hero attributes and bullet data.
    DamageDetail GetDamageDetail(Frame&, Bullet*, Hero& hero, Skill*) const override {
        DamageDetail d{};
        d.Source = hero._entity._ref;
        d.Damage = FP::FromInt(100);
        return d;
    }
    // Only the reference is kept and no health is taken, so a target cannot die of hits through
    // these two calls and drop out of a test halfway.
    void TakeDamageDetail(Frame&, DamageDetail&, Entity& e, uint8_t) const override { damaged.push_back(e._ref); }
    void TakeDamageFromWeaponSkill(Frame&, Hero&, uint8_t, Entity& e, Bullet*, Skill*) const override {
        damaged.push_back(e._ref);
    }
    // The effect itself is not carried out. Where a test expects an enemy to have moved, that
    // movement comes from the skill's own push or pull, not from an effect in the list.
    void ApplyEffectForEntity(Frame&, Entity& e, Skill&, const AttrEffectData&, FP) const override {
        affected.push_back(e._ref);
    }
    void AddCasting(Frame& f, Hero& h, EntityRefSkill s, const CastingEffectData& d) const override {
        real.AddCasting(f, h, s, d);
    }
    // Has to reach the real rules: the tests read IsSpecialMove both to see that a move held its
    // caster and to see that it let go.
    void SetSpecicalMove(Frame& f, Hero& h, bool on) const override { real.SetSpecicalMove(f, h, on); }
    void ResetAutoRegen(Frame& f, Hero& h) const override { real.ResetAutoRegen(f, h); }
    void UpdateMoveSpeed(Frame& f, Hero& h) const override { real.UpdateMoveSpeed(f, h); }
    void SetUpMove2D(Frame& f, Hero& h, FPVector2 from, FPVector2 to, FP speed) const override {
        real.SetUpMove2D(f, h, from, to, speed);
    }
};

constexpr FPVector2 V(double x, double y) { return {Fp(x), Fp(y)}; }

// The caster stands at the origin facing +y; targets stand ahead of it.
struct MoveArena : CombatFixture {
    // Declared before moveRules, which is constructed from it; members are initialised in the
    // order of declaration, so swapping the two would hand over an object that does not exist yet.
    MoveHeroServices moveServices;
    ArenaSkillRules moveRules{moveServices};

    // The bullet is registered under the guid that the rolling shot and the judgement shot name in
    // their bulletData, so it must be there before either is cast.
    explicit MoveArena(std::vector<StaticColliderData> walls = {}) : CombatFixture(std::move(walls)) {
        Add(StraightBullet(), "bullet");
    }

    // Replaces the match and the frame with ones that use moveRules. References to entities of an
    // earlier frame must not be kept across this call.
    void StartMatch() {
        MatchSetup setup;
        setup.Config = &config;
        setup.Rules = {&heroRules, &moveRules, nullptr};
        setup.Log = &log;
        setup.Geometry.Statics = &statics;
        setup.Geometry.Layers = &layers;
        std::vector<std::unique_ptr<SystemBase>> list;
        // Only bullets and skills are handed over as systems. There is no hero system among them,
        // so a test that kills or respawns its caster has to do that system's work itself.
        list.push_back(std::make_unique<BulletSystem>());
        list.push_back(std::make_unique<SkillSystem>());
        match = std::make_unique<MatchSystems>(setup, std::move(list));
        frame = match->CreateFrame(context);
    }

    // The radius of 0.4 is what the wall tests subtract: a face at y 2.3 stops the hero's centre
    // at 1.9. The action flags are set in HeroAttr because ExpectNormal expects them to be true at
    // the end.
    Hero& Body(TeamId team, FPVector2 at) {
        Hero& hero = AddHero(team, at);
        hero.Fields.heroRadius = Fp(0.4);
        hero.HeroAttr.IsCanMove = hero.HeroAttr.IsCanFireBullet = hero.HeroAttr.IsCanUseSkill = true;
        hero.HeroAttr.IsCanTakeItem = true;
        hero.EntityHealthComponent.MaxHealth = FP::FromInt(1000);
        return hero;
    }

    // Bullets still flying; a spent one lingers a moment for the view.
    int FlyingBullets() {
        int n = 0;
        BulletIterator it = frame->GetAllBullets(false);
        while (it.Next()) n += !it.Current->Fields.wasDestroyed;
        return n;
    }
    int Affected(const Hero& h) const { return Count(moveServices.affected, h); }
    int Damaged(const Hero& h) const { return Count(moveServices.damaged, h); }
    static int Count(const std::vector<EntityRef>& list, const Hero& h) {
        int n = 0;
        // Compares whole entity references, so what another hero took is never counted for this
        // one.
        for (EntityRef r : list) n += r == h._entity._ref;
        return n;
    }
    // Ticks until no skill is left, at most n ticks; the ticks it took.
    int RunOut(int n = 300) {
        for (int i = 0; i < n; ++i) {
            // Tested before the tick, so an arena with no live skill returns 0 without advancing
            // time.
            if (LiveSkills() == 0) return i;
            Tick();
        }
        // Reaching n means that the end was not seen in time; a skill that ends on the very last
        // tick also returns n. Callers that require an end therefore check for a result below n.
        return n;
    }
};

// Common starting values, which each kind then adjusts. Minimum and maximum speed are equal, so a
// move has one nominal speed: at 10 units a second a range of 4 takes 0.4 seconds, the same as
// TimeMove.
template <typename T>
std::unique_ptr<T> MoveData(double minSpeed, double range) {
    auto data = std::make_unique<T>();
    data->skillType = SkillType::CRAZY_CHARGE;
    data->moveInfo.MinSpeed = Fp(minSpeed);
    data->moveInfo.MaxSpeed = Fp(minSpeed);
    data->moveInfo.RangeMove = Fp(range);
    data->moveInfo.TimeMove = Fp(0.4);
    data->colliderWeapon = Shape2D::Circle(Fp(0.6));
    // Two effects for an enemy make one hit show up as two entries in the affected list, which is
    // where the 2 in many expectations comes from.
    data->effectDataForEnemy.resize(2);
    return data;
}

// One kind as the tests cast it: its data, where it aims, and its own steps.
struct Kind {
    // Also the key by which tests look a kind up and make exceptions for it, so renaming one here
    // silently drops it from tests that filter by name.
    std::string name;
    // Builds the data inside the given arena and returns a reference to it, so the reference is
    // valid as long as that arena, not as long as the Kind. Each test calls it once per arena,
    // before StartMatch.
    std::function<const SkillData&(MoveArena&)> make;
    FPVector2 aim = V(0, 4);
    // A second press on this tick after the cast (0: none).
    int secondPressAt = 0;
    // True for a kind cast by the weapon's trigger; CastKind then also marks the weapon as firing.
    bool weapon = false;
};

// The order is part of the contract: the first test pairs these entries with its table of
// expectations by index. A new kind needs a row at the same place there.
std::vector<Kind> Kinds() {
    std::vector<Kind> kinds;
    kinds.push_back({"crazy charge", [](MoveArena& a) -> const SkillData& {
                         return a.Add(MoveData<CrazyChargeSkillData>(10, 4), "charge");
                     }});
    // The second press at tick 40 comes after the dash has ended and while the skill still waits
    // out its 3 seconds. It takes the caster back, which is why the first test expects it at y 0
    // although the dash is 4 long.
    kinds.push_back({"ghost fade",
                     [](MoveArena& a) -> const SkillData& {
                         auto d = MoveData<GhostFadeSkillData>(10, 4);
                         d->ActivationTime = FP::FromInt(3);
                         d->colliderWeapon = Shape2D::Box(V(0.5, 1.5));
                         return a.Add(std::move(d), "ghost");
                     },
                     V(0, 4), 40});
    kinds.push_back({"rolling shot", [](MoveArena& a) -> const SkillData& {
                         auto d = MoveData<RollingShotSkillData>(10, 2);
                         d->bulletData.Guid = "bullet";
                         d->TotalBullet = FP::_2;
                         d->RadiusGun = Fp(0.1);
                         d->ListAngleDiff = {FP::_0};
                         d->bulletRange = FP::FromInt(5);
                         return a.Add(std::move(d), "rolling");
                     }});
    // The dash is only 1 long, and the circle of radius 5 around its end still holds an enemy at y
    // 3, 2 units away.
    kinds.push_back({"judgement shot", [](MoveArena& a) -> const SkillData& {
                         auto d = MoveData<JudgementShotSkillData>(10, 1);
                         d->bulletData.Guid = "bullet";
                         d->TotalBullet = 2;
                         d->bulletRange = FP::FromInt(6);
                         d->aimTime = Fp(0.2);
                         d->inteval = Fp(0.1);
                         d->colliderWeapon = Shape2D::Circle(FP::FromInt(5));
                         return a.Add(std::move(d), "judgement");
                     }});
    // Speed and range start at zero because this kind is driven by its three times: 0.1 up, 0.1
    // waiting and 0.4 down, 0.6 seconds in all. Its circle has radius 1, so a landing at y 4
    // covers the enemy placed at 4.2.
    kinds.push_back({"meteor slam", [](MoveArena& a) -> const SkillData& {
                         auto d = MoveData<MeteorSlamSkillData>(0, 0);
                         d->timeUp = Fp(0.1);
                         d->timeToWait = Fp(0.1);
                         d->timeDown = Fp(0.4);
                         d->moveInfo.MaxSpeed = FP::FromInt(100);
                         d->colliderWeapon = Shape2D::Circle(FP::_1);
                         return a.Add(std::move(d), "meteor");
                     }});
    // Range is zero and the move is bounded by TimeMove, 1 second at speed 8. With an enemy at y 3
    // it ends earlier, at about 2.1.
    kinds.push_back({"upper cut", [](MoveArena& a) -> const SkillData& {
                         auto d = MoveData<UpercutSkillData>(8, 0);
                         d->moveInfo.TimeMove = FP::_1;
                         d->colliderWeapon = Shape2D::Circle(Fp(0.5));
                         d->colliDamageEndSkil = Shape2D::Circle(FP::_1);
                         d->effectEndTime = Fp(0.2);
                         d->timeDelayEndSkill = Fp(0.2);
                         return a.Add(std::move(d), "upercut");
                     }});
    // The hook travels and the caster stays where it is: the expected end is y 0 and it is the
    // enemy that moves. It is also the kind for which the first test does not demand a held
    // caster.
    kinds.push_back({"rocket hook", [](MoveArena& a) -> const SkillData& {
                         auto d = MoveData<RocketHook>(10, 5);
                         d->colliderWeapon = Shape2D::Circle(Fp(0.3));
                         return a.Add(std::move(d), "hook");
                     }});
    // The thrown weight goes out 4 units and stays there for 0.2 seconds, so it can touch the same
    // target on many ticks; the list of things already hit keeps that to one hit.
    kinds.push_back({"ham throw", [](MoveArena& a) -> const SkillData& {
                         auto d = MoveData<HamThrowSkillData>(10, 4);
                         d->colliderWeapon = Shape2D::Box(V(0.4, 0.4));
                         d->TimeStayMaxRange = Fp(0.2);
                         d->TimeToPlayAnimCatch = Fp(0.1);
                         return a.Add(std::move(d), "ham");
                     }});
    // The one kind here that is cast as a weapon skill. Its length comes from Range, not from
    // moveInfo.RangeMove, which stays 0.
    kinds.push_back({"moving weapon",
                     [](MoveArena& a) -> const SkillData& {
                         auto d = MoveData<MoveWeaponNormadSkillData>(0, 0);
                         d->skillType = SkillType::WEAPON_SKILL;
                         d->Range = FP::FromInt(4);
                         d->moveInfo.Accelation = FP::_0;
                         return a.Add(std::move(d), "move-weapon");
                     },
                     V(0, 4), 0, true});
    // Flies to what it grabs: with an enemy at y 3 the caster ends at about 2.4 although the range
    // is 6. The immunity it switches on is one of the things that ExpectNormal wants gone
    // afterwards.
    kinds.push_back({"close up", [](MoveArena& a) -> const SkillData& {
                         auto d = MoveData<CloseUpSkillData>(12, 6);
                         d->IsImmunity = true;
                         d->colliderWeapon = Shape2D::Circle(Fp(0.3));
                         d->DelayTimeMove = Fp(0.1);
                         d->knockBackSpeed = FP::FromInt(10);
                         d->knockBackRange = FP::_2;
                         return a.Add(std::move(d), "close-up");
                     }});
    return kinds;
}

// For a weapon kind the firing flag and the link to the skill are set after the cast, in place of
// the trigger. Without them the later check that IsFiring is false would pass without the skill
// having ended anything.
Skill& CastKind(MoveArena& arena, Hero& caster, const Kind& kind, const SkillData& data) {
    Skill& skill = arena.Cast(caster, data, kind.aim);
    if (kind.weapon) {
        caster.Weapon.IsFiring = true;
        caster.Weapon.curreningSkill = RefCast<EntityRefSkill>(skill._entity._ref);
    }
    return skill;
}

// The state a caster must be in once a skill is over. Movement is checked in both HeroAttr and
// HeroStats, because they hold separate flags and restoring one does not show that the other was
// restored.
void ExpectNormal(const Hero& hero, const std::string& what) {
    EXPECT_FALSE(hero.HeroStats.IsSpecialMove) << what;
    EXPECT_FALSE(hero.HeroAttr.IsImmunity) << what;
    EXPECT_TRUE(hero.DynamicBody.IsEnabled()) << what;
    EXPECT_FALSE(hero.DynamicBody.IsTrigger()) << what;
    EXPECT_TRUE(hero.HeroAttr.IsCanMove) << what;
    EXPECT_TRUE(hero.HeroStats.IsCanMove) << what;
    EXPECT_TRUE(hero.HeroStats.IsCanUseSkill) << what;
}

TEST(MoveSkills, EachKindMovesDoesItsEffectAndFreesItsSlot) {
    struct Expect {
        const char* name;
        double casterY;  // where the caster ends along its facing
        bool enemyMoved;
        int hits;  // damage and effects the enemy took: two effects a hit, each bullet a hit
    };
    // As an example, the ghost fade row reads: back at y 0 after the second press, the enemy not
    // displaced, and 4 entries because it passes the enemy on the way out and on the way back with
    // two effects each time.
    const Expect expects[] = {
        {"crazy charge", 4, true, 2},    {"ghost fade", 0, false, 4}, {"rolling shot", 2, false, 4},
        {"judgement shot", 1, false, 4}, {"meteor slam", 4, true, 2}, {"upper cut", 2.1, true, 2},
        {"rocket hook", 0, true, 2},     {"ham throw", 0, true, 2},   {"moving weapon", 4, false, 1},
        {"close up", 2.4, true, 2},
    };
    const std::vector<Kind> kinds = Kinds();
    // Guards the indexing below; the name check inside the loop then catches rows that match in
    // number but not in order.
    ASSERT_EQ(kinds.size(), std::size(expects));
    for (size_t k = 0; k < kinds.size(); ++k) {
        const Kind& kind = kinds[k];
        const Expect& want = expects[k];
        ASSERT_EQ(kind.name, want.name);
        MoveArena arena;
        const SkillData& data = kind.make(arena);
        arena.StartMatch();
        Hero& caster = arena.Body(TeamId::BLUE, {});
        // The meteor slam lands next to its enemy; the others meet it on their way.
        Hero& enemy = arena.Body(TeamId::RED, kind.name == "meteor slam" ? V(0, 4.2) : V(0, 3));
        // A copy taken before the cast, since the position in the hero itself changes when it is
        // pushed.
        const FPVector2 enemyStart = enemy.Transform2D.Position;
        Skill& skill = CastKind(arena, caster, kind, data);
        // Sampled straight after the cast as well, because a kind may take hold of the body or the
        // weapon before the first tick. During the ticks only the special-move flag is followed.
        bool wasHeld = caster.HeroStats.IsSpecialMove || caster.DynamicBody.IsTrigger() ||
                       !caster.DynamicBody.IsEnabled() || caster.Weapon.isSplash;
        for (int t = 1; t <= 300 && arena.LiveSkills() > 0; ++t) {
            // The press comes before the tick of the same number. Ticks count from 1, so a
            // secondPressAt of 0 never matches.
            if (t == kind.secondPressAt) data.ActiveSkillInUsingState(*arena.frame, &caster, skill);
            arena.Tick();
            wasHeld = wasHeld || caster.HeroStats.IsSpecialMove;
        }
        EXPECT_EQ(arena.LiveSkills(), 0) << kind.name << ": the slot is freed";
        EXPECT_EQ(arena.FlyingBullets(), 0) << kind.name;
        EXPECT_TRUE(wasHeld || kind.name == "rocket hook") << kind.name << ": the move held its caster";
        // The tolerance along the facing is wide because a move that stops on contact ends on a
        // whole tick, not at the exact touching point. Sideways there is no reason to move, so
        // 0.01 is enough.
        EXPECT_NEAR(caster.Transform2D.Position.Y.AsDouble(), want.casterY, 0.35) << kind.name;
        EXPECT_NEAR(caster.Transform2D.Position.X.AsDouble(), 0, 0.01) << kind.name;
        EXPECT_EQ(arena.Affected(enemy) + arena.Damaged(enemy), want.hits) << kind.name << ": the enemy was hit";
        // A push that has begun but has not yet displaced the enemy counts as moved too.
        EXPECT_EQ(enemy.Transform2D.Position != enemyStart || enemy.ForceMove.IsSpecialMove, want.enemyMoved)
            << kind.name;
        ExpectNormal(caster, kind.name);
        EXPECT_FALSE(caster.Weapon.isSplash) << kind.name;
        EXPECT_FALSE(caster.Weapon.IsFiring) << kind.name << ": the trigger ended";
    }
}

// The thrown weight hits each thing once a cast, by its list of twelve; a
// target the full list cannot take is left alone rather than hit every tick.
TEST(MoveSkills, AHamThrowWithAFullListLeavesANewTargetAlone) {
    const std::vector<Kind> kinds = Kinds();
    const Kind& ham = *std::find_if(kinds.begin(), kinds.end(), [](const Kind& k) { return k.name == "ham throw"; });
    MoveArena arena;
    const SkillData& data = ham.make(arena);
    arena.StartMatch();
    Hero& caster = arena.Body(TeamId::BLUE, {});
    Hero& enemy = arena.Body(TeamId::RED, V(0, 3));
    Skill& skill = CastKind(arena, caster, ham, data);
    // Filled after the cast, because the list belongs to the skill, and before the first tick, so
    // that the weight never flies with room in it. The references only take up places; no box
    // exists in the arena.
    for (int i = 0; i < SkillFields::listEntityStickyExplosionSize; ++i) {
        skill.Fields.listEntityStickyExplosion(i) = EntityRef{i, 1, EntityTypes::BoxItem};  // twelve boxes hit before
    }
    skill.Fields.currentIndex = SkillFields::listEntityStickyExplosionSize;
    arena.RunOut();
    // In the first test the same throw at an enemy in the same place gives 2, so the 0 here is due
    // to the full list.
    EXPECT_EQ(arena.Affected(enemy) + arena.Damaged(enemy), 0);
}

TEST(MoveSkills, AllyIsNeitherHitNorPushed) {
    for (const Kind& kind : Kinds()) {
        if (kind.name == "rocket hook" || kind.name == "close up") continue;  // these stop at allies by design
        MoveArena arena;
        const SkillData& data = kind.make(arena);
        arena.StartMatch();
        Hero& caster = arena.Body(TeamId::BLUE, {});
        // Slightly off the centre line but still in the path of the dashes, so a sideways push
        // would show as well. No second press is made in this test.
        Hero& ally = arena.Body(TeamId::BLUE, V(0.2, 2));
        CastKind(arena, caster, kind, data);
        arena.RunOut();
        EXPECT_EQ(arena.Affected(ally) + arena.Damaged(ally), 0) << kind.name;
        EXPECT_FALSE(ally.ForceMove.IsSpecialMove) << kind.name;
    }
}

// Every phase of every kind: the caster killed (then respawned) or stunned
// (then recovered) comes back with its body, no immunity and free to act.
TEST(MoveSkills, KilledOrStunnedInAnyPhaseTheCasterEndsNormal) {
    for (const Kind& kind : Kinds()) {
        // Tick 0 interrupts right after the cast, before anything has run. Tick 40 includes the
        // second press of the ghost fade, so its way back is interrupted as well. Every
        // combination gets a new arena, so no state carries over.
        for (int at : {0, 1, 3, 6, 10, 16, 24, 40}) {
            for (bool kill : {true, false}) {
                const std::string what = kind.name + (kill ? " killed" : " stunned") + " at tick " + std::to_string(at);
                MoveArena arena;
                const SkillData& data = kind.make(arena);
                arena.StartMatch();
                Hero& caster = arena.Body(TeamId::BLUE, {});
                arena.Body(TeamId::RED, kind.name == "meteor slam" ? V(0, 4.2) : V(0, 3));
                Skill& skill = CastKind(arena, caster, kind, data);
                for (int t = 1; t <= at; ++t) {
                    if (t == kind.secondPressAt) data.ActiveSkillInUsingState(*arena.frame, &caster, skill);
                    arena.Tick();
                }
                Frame& f = *arena.frame;
                if (kill) {
                    // What the hero system does to a dying hero.
                    caster.HeroStats.IsDie = true;
                    caster.EntityHealthComponent.CurrentHealth = FP::_0;
                    caster.DynamicBody.SetFlag(DynamicBody::Enabled, false);
                    HeroAttrRules::Init(f, caster);
                } else {
                    HeroAttrRules::SetStunEffect(f, caster, true);
                    // The cut a stun gives a casting that has not fired.
                    if (Skill* live = f.GetSkill(RefCast<EntityRefSkill>(skill._entity._ref))) {
                        Lockstep::DeActiveSkillByEffect(f, *live);
                    }
                }
                // The skill must end while the caster is still dead or stunned; the respawn and
                // the recovery come only afterwards, so they cannot be what ends it.
                EXPECT_LT(arena.RunOut(), 300) << what << ": the skill ends";
                EXPECT_EQ(arena.FlyingBullets(), 0) << what;
                if (kill) {
                    HeroStatsRules::Reset(f, caster);
                    // Dying switched the body off, so the respawn must switch it on before
                    // ExpectNormal asks for an enabled body.
                    caster.DynamicBody.SetFlag(DynamicBody::Enabled, true);
                } else {
                    // The stun itself blocks the caster's actions, so it is lifted before the
                    // check; whatever is still blocked then was left behind by the skill.
                    HeroAttrRules::SetStunEffect(f, caster, false);
                }
                ExpectNormal(caster, what);
                EXPECT_FALSE(caster.Weapon.isSplash) << what;
            }
        }
    }
}

TEST(MoveSkills, DashesStopAtWalls) {
    struct Case {
        const char* kind;
        bool waterFirst;  // a water collider nearer on the way than the wall
    };
    // Rocket hook and ham throw are absent because their casters do not travel.
    const Case cases[] = {{"crazy charge", false},   {"ghost fade", false},  {"rolling shot", true},
                          {"judgement shot", false}, {"meteor slam", false}, {"upper cut", false},
                          {"moving weapon", true},   {"close up", false}};
    for (const Case& c : cases) {
        for (const Kind& kind : Kinds()) {
            if (kind.name != c.kind) continue;
            // Centre and half size: the near face is at 2.5 - 0.2 = 2.3.
            std::vector<StaticColliderData> walls{Wall(V(0, 2.5), V(3, 0.2))};
            if (c.waterFirst) {
                StaticColliderData water = Wall(V(0, 1.2), V(3, 0.1));
                water.Layer = TagManager::Layer(TagManager::WATER);
                // Put first in the list as well as nearer on the way, so a search that stops at
                // the first thing it finds would settle on the water.
                walls.insert(walls.begin(), water);
            }
            MoveArena arena(walls);
            const SkillData& data = kind.make(arena);
            // The data comes back const, but it belongs to this arena and the match has not
            // started, so it may still be changed. A length of 5 carries every kind past the wall
            // if nothing stops it; the judgement shot's own length of 1 would never reach it.
            if (auto* move = const_cast<MoveSkillData*>(dynamic_cast<const MoveSkillData*>(&data))) {
                move->moveInfo.RangeMove = FP::FromInt(5);
                move->Range = FP::FromInt(5);
            }
            arena.StartMatch();
            Hero& caster = arena.Body(TeamId::BLUE, {});
            // The grapple needs something beyond the wall to fly to; the others hit nothing.
            if (kind.name == "close up") arena.Body(TeamId::RED, V(0, 4.5));
            Kind aimed = kind;
            aimed.aim = V(0, 5);
            aimed.secondPressAt = 0;
            CastKind(arena, caster, aimed, data);
            double furthest = 0;
            for (int t = 0; t < 300 && arena.LiveSkills() > 0; ++t) {
                arena.Tick();
                // The greatest y over all ticks is kept, not the last, so a caster that goes
                // through the wall and is put back is still caught.
                furthest = std::max(furthest, caster.Transform2D.Position.Y.AsDouble());
            }
            EXPECT_LE(furthest, 2.3 - 0.4 + 0.01) << c.kind << ": one hero radius short of the wall";
            // Also settles the water cases: its face is at 1.1, and stopping one radius short of
            // it would give only 0.7.
            EXPECT_GT(furthest, 1.0) << c.kind << ": it did move";
        }
    }
}

TEST(MoveSkills, EndPosBlockingRules) {
    struct Case {
        const char* name;
        int32_t layer;
        bool skipObstacle;
        double endY;
    };
    const int32_t wall = TagManager::Layer(TagManager::WALL);
    const int32_t water = TagManager::Layer(TagManager::WATER);
    // Water is in the mask and still gives the full 5, so it is passed by rule and not because the
    // search ignores it. The touching wall has its face at 0.6 - 0.2 = 0.4, exactly the hero's
    // radius, which leaves no way to go: the end is 0, not a negative distance.
    for (auto [name, layer, skip, endY] : {Case{"wall", wall, false, 2.3 - 0.4}, Case{"water", water, false, 5},
                                           Case{"wall touching the caster", wall, false, 0}}) {
        const double wallY = std::string(name) == "wall touching the caster" ? 0.6 : 2.5;
        StaticColliderData block = Wall(V(0, wallY), V(3, 0.2));
        block.Layer = layer;
        MoveArena arena({block});
        arena.StartMatch();
        Hero& caster = arena.Body(TeamId::BLUE, {});
        const int32_t mask = TagManager::Mask(TagManager::WALL) | TagManager::Mask(TagManager::WATER);
        const FPVector2 end = MoveSkillData::GetEndPos(*arena.frame, {}, V(0, 1), FP::FromInt(5), mask, caster, skip);
        EXPECT_NEAR(end.Y.AsDouble(), endY, 0.01) << name;
    }
    // The near face is at -0.4, so this wall touches the caster from behind; the full 3 units
    // ahead must stay open.
    MoveArena arena({Wall(V(0, -0.6), V(3, 0.2))});
    arena.StartMatch();
    Hero& caster = arena.Body(TeamId::BLUE, {});
    const FPVector2 end = MoveSkillData::GetEndPos(*arena.frame, {}, V(0, 1), FP::FromInt(3),
                                                   TagManager::Mask(TagManager::WALL), caster, false);
    EXPECT_NEAR(end.Y.AsDouble(), 3, 0.01) << "a wall behind the caster does not hold it";
}

// What stands ahead of the caster at y 2.5 (an obstacle's face, a body's edge).
TEST(MoveSkills, EndPosStopsAtStandingObstaclesOwnZonesAndPieces) {
    enum class Ahead { Obstacle, BrokenObstacle, SkippedObstacle, OwnZone, OtherZone, Piece };
    struct Case {
        const char* name;
        Ahead ahead;
        double endY;
    };
    for (auto [name, ahead, endY] :
         {Case{"standing obstacle", Ahead::Obstacle, 2.5 - 0.4}, Case{"broken obstacle", Ahead::BrokenObstacle, 5},
          Case{"obstacle the move skips", Ahead::SkippedObstacle, 5}, Case{"own base zone", Ahead::OwnZone, 2.5 - 0.4},
          Case{"another team's base zone", Ahead::OtherZone, 5}, Case{"skill piece", Ahead::Piece, 2.5 - 0.4}}) {
        const bool obstacle =
            ahead == Ahead::Obstacle || ahead == Ahead::BrokenObstacle || ahead == Ahead::SkippedObstacle;
        std::vector<StaticColliderData> statics;
        if (obstacle) {
            // Face at 2.7 - 0.2 = 2.5. The zone and the piece below have their edge at 3 - 0.5 =
            // 2.5, so everything that blocks gives the same end, 2.1.
            statics.push_back(Wall(V(0, 2.7), V(3, 0.2)));
            statics.back().Layer = TagManager::Layer(TagManager::OBTACLES);
        }
        MoveArena arena(statics);
        arena.StartMatch();
        Frame& f = *arena.frame;
        Hero& caster = arena.Body(TeamId::BLUE, {});
        // Set for every case, so the results for the base zones hold for a caster that is holding
        // the super.
        caster.HeroScore.isHoldingSuper = true;
        if (obstacle) {
            // Whether an obstacle still stands is kept in this object and not in the collider. It
            // is tied to the wall, the only static collider passed to the arena, through index 1
            // of staticStatus; a destroyed one no longer blocks.
            EnvirObject& env = *NotNull(f.CreateEnvirObject());
            env.Fields.isDestroy = ahead == Ahead::BrokenObstacle;
            f.Global().EnvirArrayManager.staticStatus(1) = env._entity._ref;
        } else if (ahead == Ahead::Piece) {
            SkillPiece& piece = *NotNull(f.CreateSkillPiece());
            piece.Transform2D.Position = V(0, 3);
            piece.DynamicBody.InitDynamic(Shape2D::Circle(Fp(0.5)), FP::_1);
            piece.DynamicBody.Layer = TagManager::Layer(TagManager::SKILL_NEUTRON);
        } else {
            BaseZone& zone = *NotNull(f.CreateBaseZone());
            zone.Transform2D.Position = V(0, 3);
            zone.DynamicBody.InitDynamic(Shape2D::Circle(Fp(0.5)), FP::_1);
            zone.DynamicBody.Layer = TagManager::Layer(TagManager::BASEZONE);
            zone.Fields.teamID = ahead == Ahead::OwnZone ? TeamId::BLUE : TeamId::RED;
        }
        // The same three layers are searched in each case, so a path that stays open is due to the
        // state of what stands there and not to a narrower search.
        const int32_t mask = TagManager::Mask(TagManager::OBTACLES) | TagManager::Mask(TagManager::BASEZONE) |
                             TagManager::Mask(TagManager::SKILL_NEUTRON);
        const FPVector2 end =
            MoveSkillData::GetEndPos(f, {}, V(0, 1), FP::FromInt(5), mask, caster, ahead == Ahead::SkippedObstacle);
        EXPECT_NEAR(end.Y.AsDouble(), endY, 0.01) << name;
    }
}

// An enemy's arena walls stand in the weight's way: the foe behind them is hit
// once, and the walls neither take effects nor fill the list of what was hit.
TEST(MoveSkills, HamThrowPassesSkillWallsAndHitsTheFoeBehindThem) {
    MoveArena arena;
    const SkillData* ham = nullptr;
    for (const Kind& kind : Kinds()) {
        // The data is owned by the arena, so the pointer stays good after the temporary list of
        // kinds is gone.
        if (kind.name == "ham throw") ham = &kind.make(arena);
    }
    ASSERT_NE(ham, nullptr);
    arena.StartMatch();
    Frame& f = *arena.frame;
    Hero& caster = arena.Body(TeamId::BLUE, {});
    Hero& enemy = arena.Body(TeamId::RED, V(0, 3.5));
    // Two pieces more than the list can hold, in a row from x -0.3 to 0.35 across the path. If
    // pieces were entered in the list, it would be full before the weight reached the enemy and
    // the enemy would not be hit.
    for (int i = 0; i < SkillFields::listEntityStickyExplosionSize + 2; ++i) {
        SkillPiece& piece = *NotNull(f.CreateSkillPiece());
        piece.Transform2D.Position = V(-0.3 + 0.05 * i, 1.5);
        piece.DynamicBody.InitDynamic(Shape2D::Circle(Fp(0.2)), FP::_1);
        piece.DynamicBody.Layer = TagManager::Layer(TagManager::OBTACLES);
    }
    arena.Cast(caster, *ham, V(0, 4));
    arena.RunOut();
    EXPECT_EQ(arena.Affected(enemy), 2) << "both enemy effects, once";
    // Counts entries for all entities together, so with the enemy's two nothing is left for a
    // piece.
    EXPECT_EQ(arena.moveServices.affected.size(), 2u) << "no wall took an effect";
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(arena.log.errors.empty()) << arena.log.errors.front();
}

TEST(MoveSkills, GhostFadeWithoutASecondPressStaysWhereTheDashEnded) {
    for (const Kind& kind : Kinds()) {
        if (kind.name != "ghost fade") continue;
        MoveArena arena;
        const SkillData& data = kind.make(arena);
        arena.StartMatch();
        Hero& caster = arena.Body(TeamId::BLUE, {});
        arena.Cast(caster, data, V(0, 4));
        // By now the dash of 0.4 seconds is over, but the 3 seconds in which a second press is
        // allowed are not; the skill is alive while its caster is already free.
        arena.Tick(40);
        EXPECT_FALSE(caster.HeroStats.IsSpecialMove) << "free while it waits";
        EXPECT_EQ(arena.LiveSkills(), 1);
        arena.RunOut();
        EXPECT_NEAR(caster.Transform2D.Position.Y.AsDouble(), 4, 0.01);
        ExpectNormal(caster, "after the wait");
    }
}

TEST(MoveSkills, GhostFadeWhoseTimeRunsOutMidDashLeavesTheCasterFree) {
    MoveArena arena;
    auto d = MoveData<GhostFadeSkillData>(10, 4);
    // A quarter of the 0.4 seconds the dash needs, so the time runs out at about 1 of its 4 units.
    d->ActivationTime = Fp(0.1);
    d->colliderWeapon = Shape2D::Box(V(0.5, 1.5));
    const SkillData& data = arena.Add(std::move(d), "ghost-short");
    arena.StartMatch();
    Hero& caster = arena.Body(TeamId::BLUE, {});
    arena.Cast(caster, data, V(0, 4));
    EXPECT_LT(arena.RunOut(), 20);
    EXPECT_LT(caster.Transform2D.Position.Y.AsDouble(), 4) << "ended before the dash did";
    ExpectNormal(caster, "time out mid-dash");
}

TEST(MoveSkills, ChargedMovingWeaponDashGrowsWithTheCharge) {
    struct Case {
        double charge, length;
    };
    // The length goes from minRange to Range with the charge: 1 + 0.5 * (4 - 1) = 2.5. A charge
    // above 1 counts as 1, so 3 still gives 4.
    for (auto [charge, length] : {Case{0, 1}, Case{0.5, 2.5}, Case{1, 4}, Case{3, 4}}) {
        MoveArena arena;
        auto d = MoveData<MoveWeaponChargeSkillData>(0, 0);
        d->skillType = SkillType::WEAPON_SKILL;
        d->Range = FP::FromInt(4);
        d->minRange = FP::_1;
        const SkillData& data = arena.Add(std::move(d), "charged");
        arena.StartMatch();
        Hero& caster = arena.Body(TeamId::BLUE, {});
        // The charge is read from the weapon's WPRange, so it has to be in place before the cast.
        caster.Weapon.WPRange = Fp(charge);
        // The maker can be null because the data was built above and CastKind never calls it.
        Kind kind{"charged", nullptr, V(0, 4), 0, true};
        CastKind(arena, caster, kind, data);
        arena.RunOut();
        EXPECT_NEAR(caster.Transform2D.Position.Y.AsDouble(), length, 0.01) << "charge " << charge;
    }
}

TEST(MoveSkills, EnemyInTheBladeOnSeveralTicksIsCutOnce) {
    for (const char* name : {"moving weapon", "crazy charge"}) {
        for (const Kind& kind : Kinds()) {
            if (kind.name != name) continue;
            MoveArena arena;
            const SkillData& data = kind.make(arena);
            arena.StartMatch();
            Hero& caster = arena.Body(TeamId::BLUE, {});
            // Both enemies stand 0.3 to the side and at different distances, so the moving blade
            // overlaps each of them on several ticks.
            Hero& enemy = arena.Body(TeamId::RED, V(0.3, 2));
            Hero& second = arena.Body(TeamId::RED, V(-0.3, 3));
            CastKind(arena, caster, kind, data);
            arena.RunOut();
            // One hit is one entry for the weapon kind and two effects for the charge; a second
            // cut of the same enemy would double the number.
            EXPECT_EQ(arena.Affected(enemy) + arena.Damaged(enemy), kind.weapon ? 1 : 2) << name;
            EXPECT_EQ(arena.Affected(second) + arena.Damaged(second), kind.weapon ? 1 : 2) << name;
        }
    }
}

}  // namespace
}  // namespace Lockstep::test
