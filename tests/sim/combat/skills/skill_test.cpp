/*
 * Checks the rules around a skill rather than any one kind: how a button moves between locked,
 * ready, in use and cooling down, how a skill entity lives and gives back its pool slot, how a
 * piece steps, how bots are warned, and how queries pick a button. SkillArena supplies one timed
 * skill that counts its calls and a hero who has it on button 1; QueryArena supplies five skills
 * to spread over three buttons. Both add their assets before Start and create heroes after it.
 * Each test builds its own arena, so it may alter the skill asset without touching another test.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "../combat_fixture.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/combat/skills/skill_data_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/skills/skill_piece_rules.h"
#include "sim/core/frame/assets/game_mode_data.h"

namespace Lockstep::test {
namespace {

// A timed kind that counts its steps and second presses, as a kind of the family would.
class PulseSkillData final : public ByTimeSkillData {
public:
    // The overrides are const, so the counters have to be mutable to be written from them.
    mutable int steps = 0;
    mutable int secondPresses = 0;
    void UpdateSkillByTime(Frame& f, Skill& skill, Hero* hero) const override {
        // The base step has to run, or the skill would not age and end as a timed one; the count
        // is only added on top.
        ByTimeSkillData::UpdateSkillByTime(f, skill, hero);
        ++steps;
    }
    void ActiveSkillInUsingState(Frame&, Hero*, Skill& skill) const override {
        ++secondPresses;
        // Marks on the skill that its second press was taken. The press test expects one call from
        // two further presses.
        skill.Fields.InUsingState = true;
    }
};

struct SkillArena : CombatFixture {
    const PulseSkillData* pulse = nullptr;
    const AttrCastingEffect* windUp = nullptr;

    // The two arguments vary what the button tests need: fury changes how levels shorten the
    // cooldown, and mode changes how many levels an upgrade adds. ReloadTime 4 and coolDown 0.1
    // are the numbers behind the expected cooldowns below.
    explicit SkillArena(bool fury = false, InGameMode mode = InGameMode::TEAM_COLLECT_STAR) {
        auto data = std::make_unique<PulseSkillData>();
        data->skillType = SkillType::SHIELD;
        data->ActivationTime = Fp(0.5);
        data->ReloadTime = FP::FromInt(4);
        data->upgradeData.coolDown = Fp(0.1);
        data->IsFurrySkill = fury;
        // Add takes the object over and hands back a reference to it, so a test reads the counters
        // on the asset itself.
        pulse = &Add(std::move(data), "pulse");
        config.skillConfigs.push_back({"pulse"});
        auto casting = std::make_unique<AttrCastingEffect>();
        casting->type = TypeCasting::CASTING_PREPARE;
        casting->casting_Type = AttrCastingEffectType::EF_CASTING_NORMAL;
        windUp = &Add(std::move(casting), "casting-normal");
        auto modeData = std::make_unique<QuietMode>();
        modeData->gameMode = mode;
        // The links run by guid: config names the mode, and the mode lists the casting effect.
        // Each string must match the one given to Add.
        modeData->arrCastingEffect.push_back({"casting-normal"});
        Add(std::move(modeData), "mode");
        config.gameConfig.Guid = "mode";
        Start();
    }

    // The button starts out locked, so a test that wants to press it calls UnLockSkill first. The
    // last argument is the button's index, the same 1 that the presses pass.
    Hero& Caster() {
        Hero& hero = AddHero(TeamId::BLUE, {});
        Init(*frame, hero.SkillButtonController.Skills1, SkillType::SHIELD, 1, hero, 1);
        return hero;
    }
};

TEST(SkillButton, ReadyPressCastsThenCoolsDownForTheLevelsCooldown) {
    SkillArena arena;
    Hero& hero = arena.Caster();
    SkillButton& button = hero.SkillButtonController.Skills1;
    EXPECT_EQ(button.SkillState, SkillState::LOCK);
    UnLockSkill(button);

    ActiveButtonSkill(*arena.frame, hero, hero.SkillButtonController, 1, {FP::_0, FP::_2});
    EXPECT_EQ(button.SkillState, SkillState::USING_SKILL);
    ASSERT_NE(arena.frame->GetSkill(button.SkillUsing), nullptr) << "the press created the skill entity";

    Update(*arena.frame, button, hero);
    EXPECT_EQ(button.SkillState, SkillState::COOL_DOWN) << "a skill without duration leaves use at once";
    // 4 - 0.4 = 3.6 s, written out as fixed-point steps because a literal 3.6 could differ in the
    // last bits and the comparison is exact.
    EXPECT_EQ(button.TimeCurrent, FP::FromInt(4) - (FP::FromInt(4) * Fp(0.1)) * 1) << "level 2: one step off";
}

TEST(SkillButton, UpgradeShortensTheCooldownAndReadiesALockedButton) {
    SkillArena arena;
    Hero& hero = arena.Caster();
    SkillButton& button = hero.SkillButtonController.Skills1;
    // In this mode one upgrade adds two levels: the button stands at level 2 after this one and at
    // 4 after the next.
    UpgradeSkill(*arena.frame, button, hero);
    EXPECT_EQ(button.SkillState, SkillState::READY);
    EXPECT_EQ(button.LevelUpgrade, FP::_2);
    EXPECT_EQ(button.TimeCurrent, FP::_0);

    button.SkillState = SkillState::COOL_DOWN;
    button.TimeCurrent = FP::_2;
    UpgradeSkill(*arena.frame, button, hero);
    EXPECT_EQ(button.SkillState, SkillState::COOL_DOWN);
    // The two levels gained take 2 * 0.1 of the ReloadTime of 4 off the running timer, leaving 2 -
    // 0.8 = 1.2 s.
    EXPECT_EQ(button.TimeCurrent, FP::_2 - FP::FromInt(4) * (FP::_2 * Fp(0.1)));
    EXPECT_EQ(button.LevelUpgrade, FP::FromInt(4));

    // Less than the 0.8 s an upgrade takes off, so the timer would pass below zero. The button
    // must turn ready with the timer held at 0.
    button.TimeCurrent = Fp(0.5);
    UpgradeSkill(*arena.frame, button, hero);
    EXPECT_EQ(button.SkillState, SkillState::READY);
    EXPECT_EQ(button.TimeCurrent, FP::_0);
}

TEST(SkillButton, SoloSurvivalUpgradesByOneLevel) {
    SkillArena arena(false, InGameMode::SOLO_SURVIVAL);
    Hero& hero = arena.Caster();
    UpgradeSkill(*arena.frame, hero.SkillButtonController.Skills1, hero);
    EXPECT_EQ(hero.SkillButtonController.Skills1.LevelUpgrade, FP::_1);
    // Reductions count the levels above the first, so level 1 still has the full ReloadTime.
    EXPECT_EQ(CurrentCoolDown(*arena.frame, hero.SkillButtonController.Skills1), FP::FromInt(4));
}

TEST(SkillButton, FuryCooldownRechargesFasterPerLevel) {
    SkillArena arena(true);
    Hero& hero = arena.Caster();
    SkillButton& button = hero.SkillButtonController.Skills1;
    UnLockSkill(button);
    // For a fury skill the level bonus is added to the recharge rate, not taken off the time. One
    // step gives 1 / (0.25 + 0.1), about 2.86 s; level 4 has three steps and gives 1 / (0.25 +
    // 0.3), about 1.82 s.
    EXPECT_EQ(CurrentCoolDown(*arena.frame, button), FP::_1 / (FP::_1 / FP::FromInt(4) + Fp(0.1)));
    button.LevelUpgrade = FP::FromInt(4);
    EXPECT_EQ(CurrentCoolDown(*arena.frame, button), FP::_1 / (FP::_1 / FP::FromInt(4) + Fp(0.1) * 3));
}

TEST(SkillButton, PressesThatAreNotAllowedAreIgnored) {
    struct Case {
        const char* name;
        bool dead, firing, barred;
    };
    for (auto [name, dead, firing, barred] :
         {Case{"dead hero", true, false, false}, Case{"weapon firing", false, true, false},
          Case{"skills barred", false, false, true}}) {
        SkillArena arena;
        Hero& hero = arena.Caster();
        UnLockSkill(hero.SkillButtonController.Skills1);
        hero.HeroStats.IsDie = dead;
        hero.Weapon.IsFiring = firing;
        hero.HeroStats.IsCanUseSkill = !barred;
        // A player's press and then a bot's press go to the same button. A dead or barred hero
        // must be refused both times, which leaves the button ready and no skill alive.
        ActiveButtonSkill(*arena.frame, hero, hero.SkillButtonController, 1, {FP::_0, FP::_2});
        BotActiveSkill(*arena.frame, hero, hero.SkillButtonController, 1, {FP::_0, FP::_2});
        const bool botMayFire = firing;  // a bot's press has no firing test
        EXPECT_EQ(hero.SkillButtonController.Skills1.SkillState,
                  botMayFire ? SkillState::USING_SKILL : SkillState::READY)
            << name;
        EXPECT_EQ(arena.LiveSkills(), botMayFire ? 1 : 0) << name;
    }
    SkillArena arena;
    Hero& hero = arena.Caster();
    // Buttons are numbered 0 to 2, so 3 is a caller's mistake and throws, unlike the presses
    // above, which are quietly ignored.
    EXPECT_THROW(ActiveButtonSkill(*arena.frame, hero, hero.SkillButtonController, 3, {}), std::out_of_range);
}

TEST(SkillButton, SecondPressDuringUseGoesToTheSkillOnce) {
    SkillArena arena;
    Hero& hero = arena.Caster();
    SkillButton& button = hero.SkillButtonController.Skills1;
    UnLockSkill(button);
    // The first press casts, the second reaches the skill and the third must be dropped. No Update
    // runs in between, since it would move the button on to its cooldown and the later presses
    // would not meet a skill in use.
    ActiveButtonSkill(*arena.frame, hero, hero.SkillButtonController, 1, {FP::_0, FP::_2});
    ActiveButtonSkill(*arena.frame, hero, hero.SkillButtonController, 1, {FP::_0, FP::_2});
    ActiveButtonSkill(*arena.frame, hero, hero.SkillButtonController, 1, {FP::_0, FP::_2});
    EXPECT_EQ(arena.pulse->secondPresses, 1);
}

TEST(Skill, WindUpThenTimedLifeThenItsPoolSlotIsFree) {
    SkillArena arena;
    Hero& hero = arena.Caster();
    Skill& skill = *NotNull(arena.frame->CreateSkill());
    // The skill comes straight from the pool and not from a button press, so its owner is set by
    // hand before the cast.
    skill.Fields.HeroRef = RefCast<EntityRefHero>(hero._entity._ref);
    // The object behind the const pointer was created non-const, so writing through the cast is
    // well defined. The wind-up has to be set before CastingSkill is called.
    auto& data = const_cast<PulseSkillData&>(*arena.pulse);
    data.castingEffectData.type = AttrCastingEffectType::EF_CASTING_NORMAL;
    data.castingEffectData.expireTime = Fp(0.2);
    CastingSkill(*arena.frame, hero, data, skill, FP::_2);

    EXPECT_TRUE(skill.Fields.IsCastingSkill);
    EXPECT_FALSE(skill.Fields.IsActiveSkill);
    EXPECT_FALSE(hero.Fields.canMove);
    EXPECT_EQ(arena.services.calls, std::vector<std::string>{"AddCasting"});
    EXPECT_EQ(arena.windUp->casting_Type, AttrCastingEffectType::EF_CASTING_NORMAL) << "the asset is never written";

    // The wind-up of 0.2 s must still be running after 11 ticks and be over after 14. The gap
    // leaves room for the rounding of the tick length.
    arena.Tick(11);
    EXPECT_FALSE(skill.Fields.IsActiveSkill);
    arena.Tick(3);
    EXPECT_TRUE(skill.Fields.IsActiveSkill) << "0.2 s of wind-up";
    EXPECT_GT(data.steps, 0);
    // Thirty more ticks carry the skill past its ActivationTime of 0.5 s, so by now it must have
    // ended without any call from the test.
    arena.Tick(30);
    EXPECT_EQ(arena.LiveSkills(), 0);
    // CreateSkill returns null once the pool is full, so counting its successes measures the free
    // slots. A slot still held by the ended skill would leave the count one short.
    int freeSlots = 0;
    while (arena.frame->CreateSkill()) ++freeSlots;
    EXPECT_EQ(freeSlots, Skill::MAX_COUNT) << "the ended skill gave its slot back";
}

TEST(Skill, DeactivationEndsALiveSkillEvenWhenCulledAndNothingElse) {
    SkillArena arena;
    Skill& culled = *NotNull(arena.frame->CreateSkill());
    // The flag is set by hand, so the first call has to end a skill that is already marked as
    // culled.
    culled._entity._flags |= EntityFlags::Culled;
    arena.pulse->DeactiveSkill(*arena.frame, &culled);
    EXPECT_EQ(arena.frame->GetSkill(RefCast<EntityRefSkill>(culled._entity._ref)), nullptr);
    // Read after the first deactivation, so the comparison below covers the repeated call and the
    // null call. The reference still reads the pool slot although GetSkill no longer finds the
    // skill.
    const int32_t flags = culled._entity._flags;
    arena.pulse->DeactiveSkill(*arena.frame, &culled);
    arena.pulse->DeactiveSkill(*arena.frame, nullptr);
    EXPECT_EQ(culled._entity._flags, flags) << "a pending skill is left as it is";
}

TEST(Skill, StickyListRemovesInPlaceAndRefusesAThirteenth) {
    SkillArena arena;
    Skill& skill = *NotNull(arena.frame->CreateSkill());
    const EntityRef a{1, 1, EntityTypes::Hero}, b{2, 1, EntityTypes::Hero}, c{3, 1, EntityTypes::Hero};
    for (EntityRef r : {a, b, c}) EXPECT_TRUE(AddEntityStickSkill(*arena.frame, skill, r));
    // Removing the middle entry must close the gap: c moves from index 2 to 1, and currentIndex,
    // the number of entries in use, falls from 3 to 2.
    RemovePlayerFromListStickyExplosion(skill, b);
    EXPECT_EQ(skill.Fields.currentIndex, 2);
    EXPECT_EQ(skill.Fields.listEntityStickyExplosion(0), a);
    EXPECT_EQ(skill.Fields.listEntityStickyExplosion(1), c);
    EXPECT_FALSE(CheckEntityInlistEntityStickyExplosion(skill, b));

    // Two entries are left, so ten more fill the twelve places. The same hero is accepted each
    // time, so the list does not filter out duplicates.
    for (int i = 2; i < 12; ++i) EXPECT_TRUE(AddEntityStickSkill(*arena.frame, skill, a));
    // A full list answers with false and a logged error, while reading an index past the end
    // throws.
    EXPECT_FALSE(AddEntityStickSkill(*arena.frame, skill, c));
    EXPECT_EQ(arena.log.errors.back(), "Add entity stick skill more than list can hold");
    EXPECT_THROW(skill.Fields.listEntityStickyExplosion(12), std::out_of_range);
}

TEST(Skill, DamageRecordGrowsWithLevelAndProfile) {
    SkillArena arena;
    auto& data = const_cast<PulseSkillData&>(*arena.pulse);
    data.upgradeData.dmg = Fp(0.1);
    Skill& skill = *NotNull(arena.frame->CreateSkill());
    skill.Fields.SkillUpgrade.PercentDamage = Fp(0.5);
    skill.Fields.LevelSkill = FP::_1;
    // Level 1 adds no level bonus, so only the 0.5 from SkillUpgrade counts: 1000 * 1.5 = 1500.
    EXPECT_EQ(GetDamageAmount(data, skill, FP::FromInt(1000), FP::_1), FP::FromInt(1000) * (FP::_1 + Fp(0.5)));
    // Two levels above the first add 2 * 0.1, and this factor multiplies the other bonus instead
    // of joining it: 1500 * 1.2 = 1800, where a plain sum of the bonuses would give 1700.
    skill.Fields.LevelSkill = FP::FromInt(3);
    EXPECT_EQ(GetDamageAmount(data, skill, FP::FromInt(1000), FP::_1),
              (FP::FromInt(1000) * (FP::_1 + Fp(0.5))) * (FP::_1 + Fp(0.1) * FP::_2));
}

class CountingPieceData final : public SkillPieceData {
public:
    mutable int steps = 0;
    void UpdateOnTime(Frame&, SkillPiece&) const override { ++steps; }
};

TEST(SkillPiece, StepsEveryIntervalAndEndsWhenItsTimeIsUsedUp) {
    CombatFixture arena;
    auto data = std::make_unique<CountingPieceData>();
    data->timeUpdate = FP::_1;
    const auto& piece = arena.Add(std::move(data), "piece");
    arena.Start();
    SkillPiece& p = *NotNull(arena.frame->CreateSkillPiece());
    p.Fields._SkillPieceDataRef = AssetRef<SkillPieceData>{piece.Id()};
    Skill& skill = *NotNull(arena.frame->CreateSkill());
    piece.ActiveSkillPiece(*arena.frame, p, skill);
    // Written after ActiveSkillPiece, so the piece has 5 s left whatever the activation put there.
    p.Fields.timeActive = FP::FromInt(5);
    EXPECT_TRUE(p.DynamicBody.IsTrigger()) << "a piece that does not block is a trigger";

    const int ticksPerSecond = FP::_1.RawValue / arena.frame->DeltaTime().RawValue;
    int ticks = 0;
    // The piece is stepped by hand and the arena does not tick. The cap of ten seconds keeps a
    // piece that does not end from hanging the test; the checks below then report it.
    while (p._entity.IsLive() && ticks < 10 * ticksPerSecond) {
        OnUpdate(*arena.frame, p);
        ++ticks;
    }
    // With an interval of 1 s the steps fall at about 1, 2, 3 and 4 s. At 5 s the time is used up
    // and the piece ends without a fifth step.
    EXPECT_EQ(piece.steps, 4);
    EXPECT_FALSE(p._entity.IsLive());
    // The tick length is a rounded fixed-point value, so the end may fall a few ticks away from
    // exactly 5 s.
    EXPECT_NEAR(ticks, 5 * ticksPerSecond, 5);
}

}  // namespace
}  // namespace Lockstep::test

namespace Lockstep::test {
namespace {

TEST(SkillBotWarning, EnemyBotsInTheAreaAreWarnedAndTheWarningIsWithdrawn) {
    SkillArena arena;
    arena.frame->Global().gameController.IsHasBotLevelInter = true;
    Hero& caster = arena.Caster();
    struct Bot {
        TeamId team;
        FPVector2 at;
        bool warned;
    };
    // One bot to warn, one too far away and one on the caster's own team. With the Range of 2 set
    // below, they stand 1, 9 and about 1.41 away, so the last is spared for its team and not for
    // its distance.
    std::vector<Bot> bots{{TeamId::RED, {FP::_1, FP::_0}, true},
                          {TeamId::RED, {FP::FromInt(9), FP::_0}, false},
                          {TeamId::BLUE, {FP::_1, FP::_1}, false}};
    std::vector<QHeroBrain*> brains;
    for (const Bot& b : bots) {
        Hero& hero = arena.AddHero(b.team, b.at);
        hero.Fields.IsBot = true;
        hero.Fields.botLevel = Constant::BOT_SELF_DECIDE_GOAL;
        QHeroBrain& brain = *NotNull(arena.frame->CreateQHeroBrain());
        // Starts as true so that the loss of the plan can be seen: a warned bot must drop it, the
        // others must keep it.
        brain.QGoapAgent.isHasPlan = true;
        hero.Fields.BrainInControl = RefCast<EntityRefQHeroBrain>(brain._entity._ref);
        // Kept in the order of bots, since the checks pair the two lists by index.
        brains.push_back(&brain);
    }
    Skill& skill = *NotNull(arena.frame->CreateSkill());
    auto& data = const_cast<PulseSkillData&>(*arena.pulse);
    data.Range = FP::_2;
    data.CheckDangerousZone(*arena.frame, caster, {}, FP::_0, FP::_1, skill, true);
    for (size_t i = 0; i < bots.size(); ++i) {
        const bool registered = brains[i]->BotSensor.dangerousZone[0].skillRef == skill._entity._ref;
        EXPECT_EQ(registered, bots[i].warned) << "bot " << i;
        EXPECT_EQ(brains[i]->SkillDodgeInfo.isMustToDodge, bots[i].warned) << "bot " << i;
        EXPECT_EQ(brains[i]->QGoapAgent.isHasPlan, !bots[i].warned) << "bot " << i << " plans afresh";
    }

    // Removal goes by the skill's reference, so a skill that was not registered must leave the
    // slot of another alone.
    Skill& other = *NotNull(arena.frame->CreateSkill());
    data.RemoveDangerousZone(*arena.frame, caster, other);
    EXPECT_EQ(brains[0]->BotSensor.dangerousZone[0].skillRef, skill._entity._ref)
        << "a stranger's removal changes nothing";
    data.RemoveDangerousZone(*arena.frame, caster, skill);
    // Withdrawing the right skill empties both places that named it, the danger slot and
    // skillToDodge, so the bot stops dodging something that is gone.
    EXPECT_EQ(brains[0]->BotSensor.dangerousZone[0].skillRef, EntityRef{});
    EXPECT_EQ(brains[0]->SkillDodgeInfo.skillToDodge, EntityRefSkill{});
}

// A danger slot whose skill ended without being withdrawn is free again, so a
// bot whose five slots all hold ended skills still hears of the next one.
TEST(SkillBotWarning, ASlotWhoseSkillEndedIsReused) {
    SkillArena arena;
    arena.frame->Global().gameController.IsHasBotLevelInter = true;
    Hero& caster = arena.Caster();
    Hero& bot = arena.AddHero(TeamId::RED, {FP::_1, FP::_0});
    bot.Fields.IsBot = true;
    QHeroBrain& brain = *NotNull(arena.frame->CreateQHeroBrain());
    bot.Fields.BrainInControl = RefCast<EntityRefQHeroBrain>(brain._entity._ref);
    // Each slot gets the reference of a skill that is then destroyed without RemoveDangerousZone.
    // The slots are therefore not empty, but their references lead to no live skill.
    for (Dangerous_Zone& zone : brain.BotSensor.dangerousZone) {
        Skill& ended = *NotNull(arena.frame->CreateSkill());
        zone.skillRef = ended._entity._ref;
        arena.frame->DestroySkill(&ended);
    }
    Skill& skill = *NotNull(arena.frame->CreateSkill());
    auto& data = const_cast<PulseSkillData&>(*arena.pulse);
    data.Range = FP::_2;
    data.CheckDangerousZone(*arena.frame, caster, {}, FP::_0, FP::_1, skill, false);
    // The first stale slot is taken over and the rest stay as they were, so one skill does not
    // fill several slots of the same bot.
    EXPECT_EQ(brain.BotSensor.dangerousZone[0].skillRef, skill._entity._ref);
    for (int i = 1; i < BotSensor::dangerousZoneSize; ++i) {
        EXPECT_NE(brain.BotSensor.dangerousZone[i].skillRef, skill._entity._ref) << "slot " << i;
    }
}

}  // namespace
}  // namespace Lockstep::test

namespace Lockstep::test {
namespace {

TEST(FuryButton, DamageDealtShortensItsCooldownAndAZeroNeedReadiesItAtOnce) {
    SkillArena arena(true);
    Hero& hero = arena.Caster();
    SkillButton& fury = hero.SkillButtonController.Skills1;
    UnLockSkill(fury);
    fury.DamgeNeedForFurry = FP::FromInt(1000);
    // Starts the fury timer. A ready button keeps its timer, as checked further down, so without
    // this call the hit would have nothing to shorten.
    OnGameStartFurySkill(*arena.frame, fury);
    const FP full = fury.TimeCurrent;
    DamageDetail hit{};
    hit.Damage = FP::FromInt(250);
    hit.RateForFury = FP::_1;
    ReduceCoundownWhenDealDamage(*arena.frame, fury, hit);
    // A need of 1000 damage stands for the whole ReloadTime of 4 s, so 250 takes off about 1 s.
    // The share is taken of ReloadTime, not of the shorter cooldown that levels give. The division
    // comes first because 4 / 1000 is rounded in fixed point and the order shows in the result.
    EXPECT_EQ(fury.TimeCurrent, full - (FP::FromInt(4) / FP::FromInt(1000)) * FP::FromInt(250))
        << "a quarter of the need takes a quarter of ReloadTime";

    fury.DamgeNeedForFurry = FP::_0;
    Update(*arena.frame, fury, hero);
    EXPECT_EQ(fury.SkillState, SkillState::READY) << "0 >= 0 readies it at the first update";
    const FP before = fury.TimeCurrent;
    ReduceCoundownWhenDealDamage(*arena.frame, fury, hit);
    EXPECT_EQ(fury.TimeCurrent, before) << "a ready button keeps its timer";

    // Caster prepares only Skills1, so this button gets its index and state by hand before the
    // reset.
    hero.SkillButtonController.Skills2.skillButtonIndex = 2;
    hero.SkillButtonController.Skills2.SkillState = SkillState::READY;
    ResetToDefault(*arena.frame, hero.SkillButtonController.Skills2);
    EXPECT_EQ(hero.SkillButtonController.Skills2.SkillState, SkillState::LOCK);
}

// Five skills of distinct traits, any three of which a hero's buttons hold.
struct QueryArena : CombatFixture {
    Hero* hero = nullptr;

    QueryArena() {
        // Registers one skill. The reach serves as its Range and, times 100, as the value of its
        // single damage effect, so the beam has 6 and 600. The traits callback fills the bot info
        // that the queries go by. The guid goes to both the asset and skillConfigs, and the calls
        // are made before Start.
        auto skill = [&](const char* guid, SkillType type, RangeType range, int reach, auto traits) {
            auto data = std::make_unique<NoTimeSkillData>();
            data->skillType = type;
            data->rangeType = range;
            data->Range = FP::FromInt(reach);
            traits(data->BotSkillInfo);
            data->effectDataForEnemy.push_back({AttrEffectType::EF_DAMAGED, {}, {}, {}, FP::FromInt(reach * 100)});
            Add(std::move(data), guid);
            config.skillConfigs.push_back({guid});
        };
        skill("shield", SkillType::SHIELD, RangeType::RANGE_AREA, 1,
              [](BotSkillInfo& b) { b.IsBuffShieldSkill = true; });
        skill("dash", SkillType::GHOST_FADE, RangeType::DIRECTION_SIMPLE, 4, [](BotSkillInfo& b) {
            b.isMoveSkill = true;
            b.IsCrowdControlSkill = BotCrowdControlType::IMMEDIATELY_CROWD_CONTROL;
        });
        skill("beam", SkillType::DEADLY_BEAM, RangeType::DIRECTION_SIMPLE, 6, [](BotSkillInfo&) {});
        skill("ring", SkillType::LAZER_FAN, RangeType::RANGE_AREA, 8,
              [](BotSkillInfo& b) { b.IsBreakObtacleSkill = true; });
        // Shares the beam's Range of 6, which gives the tie case below its two equal skills.
        skill("hole", SkillType::BLACK_HOLE, RangeType::POSITION, 6,
              [](BotSkillInfo& b) { b.IsCrowdControlSkill = BotCrowdControlType::CASTING_CROWD_CONTROL; });
        Start();
        hero = &AddHero(TeamId::BLUE, {});
    }

    // Buttons 0, 1, 2 take these skills, all ready unless named in `busy`.
    const SkillButtonController& Hold(std::array<SkillType, 3> types, std::array<bool, 3> busy = {}) {
        for (int i = 0; i < 3; ++i) {
            SkillButton& button = hero->SkillButtonController.Skills(i);
            // Init puts the skill on the button and unlocking makes it ready. The busy state is
            // written last so that unlocking cannot replace it; no skill entity stands behind it.
            Init(*frame, button, types[i], 1, *hero, static_cast<uint8_t>(i));
            UnLockSkill(button);
            if (busy[i]) button.SkillState = SkillState::USING_SKILL;
        }
        return hero->SkillButtonController;
    }
};

// Each case names the skills on buttons 0, 1 and 2 and the index a query must return, with -1 when
// no button passes. The letters stand for the types the arena registers, so a row can be checked
// against the traits given there.
TEST(SkillButtonQueries, EachFindsTheFirstReadyButtonThatPassesItsTest) {
    using Query = std::function<int32_t(const Frame&, const SkillButtonController&)>;
    constexpr auto S = SkillType::SHIELD, D = SkillType::GHOST_FADE, B = SkillType::DEADLY_BEAM,
                   R = SkillType::LAZER_FAN, H = SkillType::BLACK_HOLE;
    struct Case {
        const char* name;
        std::array<SkillType, 3> types;
        std::array<bool, 3> busy;
        Query query;
        int32_t expected;
    };
    // In the first longest case the ring reaches 8, but it is an area skill and the dash is a
    // move, so the beam at 2 wins with 6. In the tie, beam and hole both reach 6 and the lower
    // index is kept. A move may overshoot the wanted reach by one: the dash of 4 fails for a reach
    // of 2, as 2 + 1 = 3, and passes for 3.
    const Case cases[] = {
        {"protect", {B, D, S}, {}, [](auto& f, auto& c) { return GetSkillProtect(f, c); }, 2},
        {"protect in use", {B, D, S}, {false, false, true}, [](auto& f, auto& c) { return GetSkillProtect(f, c); }, -1},
        {"move", {S, B, D}, {}, [](auto& f, auto& c) { return GetSkillMove(f, c); }, 2},
        {"break obstacles", {R, B, D}, {}, [](auto& f, auto& c) { return GetSkillBreakObstacles(f, c); }, 0},
        {"by type",
         {S, H, H},
         {false, true, false},
         [](auto& f, auto& c) { return GetAvaiableSkillByType(f, c, SkillType::BLACK_HOLE); },
         2},
        {"attack by range type skips the shield",
         {S, R, B},
         {},
         [](auto& f, auto& c) { return GetAvaiableAttackSkillByRangeType(f, c, RangeType::RANGE_AREA); },
         1},
        {"any control",
         {S, H, D},
         {},
         [](auto& f, auto& c) { return GetCrowdControlSkillCanUse(f, c, BotCrowdControlType::ALL); },
         1},
        {"one control",
         {S, H, D},
         {},
         [](auto& f, auto& c) {
             // The hole at index 1 controls too, but of the casting sort, so the dash at 2 is the
             // match.
             return GetCrowdControlSkillCanUse(f, c, BotCrowdControlType::IMMEDIATELY_CROWD_CONTROL);
         },
         2},
        {"control but no move",
         {D, S, H},
         {},
         [](auto& f, auto& c) { return GetCrowdControlSkillCanUseExceptSkillMove(f, c, BotCrowdControlType::ALL); },
         2},
        {"longest skips areas, moves and shields",
         {R, D, B},
         {},
         [](auto& f, auto& c) { return GetLongestSkill(f, c); },
         2},
        {"longest keeps the lower on a tie", {S, B, H}, {}, [](auto& f, auto& c) { return GetLongestSkill(f, c); }, 1},
        {"available falls back on a move", {S, D, R}, {}, [](auto& f, auto& c) { return GetAvaiableSkill(f, c); }, 1},
        {"longest move within the reach",
         {D, S, B},
         {},
         [](auto& f, auto& c) { return GetLongestRangeSkillMove(f, c, FP::_2); },
         -1},
        {"longest move one past the reach",
         {D, S, B},
         {},
         [](auto& f, auto& c) { return GetLongestRangeSkillMove(f, c, FP::FromInt(3)); },
         0},
        {"ghost fade only in use",
         {D, D, S},
         {false, true, false},
         [](auto& f, auto& c) { return GetSkillGhostFadeInUsing(f, c); },
         1},
    };
    for (const Case& c : cases) {
        // A new arena for each case, so no button state carries over from the one before.
        QueryArena arena;
        const SkillButtonController& buttons = arena.Hold(c.types, c.busy);
        EXPECT_EQ(c.query(*arena.frame, buttons), c.expected) << c.name;
    }
}

TEST(SkillButtonQueries, DamageEstimateIsTheDamageEffectWhileTheTargetIsInReach) {
    QueryArena arena;
    const SkillButtonController& buttons = arena.Hold({SkillType::SHIELD, SkillType::DEADLY_BEAM, SkillType::SHIELD});
    const SkillButton& beam = buttons.Skills1;
    // This estimate without a distance is the yardstick: at 5, inside the beam's Range of 6, the
    // distance version must return the same amount undiminished.
    const FP base = GetSkillDamageCanDeal(*arena.frame, &beam, arena.hero);
    EXPECT_GT(base, FP::_0);
    EXPECT_EQ(GetSkillDamageCanDealInDistance(*arena.frame, &beam, arena.hero, FP::FromInt(5)), base);
    EXPECT_EQ(GetSkillDamageCanDealInDistance(*arena.frame, &beam, arena.hero, FP::FromInt(7)), FP::_0)
        << "out of its Range of 6";
    // A missing button or a missing hero counts as no damage, so a caller may pass null for
    // either.
    EXPECT_EQ(GetSkillDamageCanDeal(*arena.frame, nullptr, arena.hero), FP::_0);
    EXPECT_EQ(GetSkillDamageCanDeal(*arena.frame, &beam, nullptr), FP::_0);
}

}  // namespace
}  // namespace Lockstep::test
