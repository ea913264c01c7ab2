/*
 * Moves a hero's skill buttons through LOCK, READY, USING_SKILL and COOL_DOWN, and answers the
 * bots' questions about them. Init binds a button to its skill data and leaves it locked; a press
 * on a READY button starts its use and raises the cast signal, and Update then carries it through
 * use and cooldown back to READY. TimeCurrent is the one countdown for both use and cooldown, so
 * its meaning depends on SkillState. Damage can shorten a cooldown or, on a fury button, end it
 * early. The bots' queries leave the buttons as they are.
 */
#include "sim/combat/skills/skill_button_rules.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/skills/skill_data_rules.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/config/runtime_config.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {
namespace {

const SkillData* DataOf(const Frame& f, const SkillButton& button) { return f.FindAsset(button._SkillDataRef); }

// Cooldown levels count from zero and fractions are rounded down: LevelUpgrade 2 gives 1, 4 gives
// 3, and a button still at 0 gives -1.
int32_t LevelIndex(const SkillButton& button) { return FPMath::FloorToInt(button.LevelUpgrade) - 1; }

enum class Presser { Player, Bot };

// A press either casts, is passed to the skill in use, or is dropped with no result to the caller.
void Press(Frame& f, Hero& hero, SkillButtonController& controller, int32_t index, FPVector2 posFire, Presser who) {
    SkillButton& button = controller.Skills(index);
    // Death clears neither the firing flag nor the stats' skill flag, so it is tested here.
    if (hero.HeroStats.IsDie) return;
    // A firing weapon blocks a player's first and second presses alike.
    if (who == Presser::Player && hero.Weapon.IsFiring) return;
    const bool inUse = button.SkillState == SkillState::USING_SKILL;
    // While the hero may not use skills, a bot can still reach a skill that is already in use; a
    // player cannot.
    if (!hero.HeroStats.IsCanUseSkill && (who == Presser::Player || !inUse)) return;
    const SkillData* data = DataOf(f, button);
    if (data && button.SkillState == SkillState::READY) {
        // The button enters USING_SKILL before the signal is raised, so handlers are given a
        // button already in use.
        ActiveSkill(f, button);
        const FPVector2 d = (posFire - hero.Transform2D.Position).Normalized();
        // Atan2 measures from the X axis; taking off 90 makes the Y axis zero. Aiming along (0, 1)
        // gives 0 degrees, along (1, 0) gives -90.
        const FP angle = FPMath::Atan2(d.Y, d.X) * FP::FromRaw(kRadToDegRaw) - FP::FromInt(90);
        Signals(f).OnCastSkill(hero._entity._ref, posFire, angle, button);
        return;
    }
    if (data && inUse) {
        Skill* skill = f.GetSkill(button.SkillUsing);
        // The second press is dropped when the skill entity is gone or already has InUsingState
        // set.
        if (skill && !skill->Fields.InUsingState) data->ActiveSkillInUsingState(f, &hero, *skill);
    }
}

}  // namespace

// Without skill data the cooldown is zero, so a button entering COOL_DOWN turns READY at the next
// Update.
FP CurrentCoolDown(const Frame& f, const SkillButton& button) {
    const SkillData* data = DataOf(f, button);
    return data ? GetCoundDown(*data, LevelIndex(button)) : FP::_0;
}

// If no config or data is found, the index alone is written and the rest of the button stays as it
// was.
void Init(Frame& f, SkillButton& button, SkillType skillType, int32_t level, const Hero& hero, uint8_t index) {
    const RuntimeConfig* config = f.RuntimeConfig();
    const SkillData* data = config ? config->GetSkillConfig(skillType, *f.Assets()) : nullptr;
    if (data) {
        // This level is separate from LevelUpgrade, which starts at 0 below. It counts from one: 1
        // loads step 0, 5 loads step 4, and the clamp keeps 0 from asking for step -1.
        button.SkillUpgrade.LoadData(data->skillStatData, data->upgradeData, FP::FromInt(std::max(level - 1, 0)));
        if (data->IsFurrySkill) {
            button.DamgeToResetFurry = FP::_0;
            const HeroConfig* heroConfig =
                config->GetHeroConfig(static_cast<HeroType>(hero.Fields.HeroType), *f.Assets());
            // The damage needed belongs to the hero, not to the skill, which is why Init takes the
            // hero at all.
            button.DamgeNeedForFurry = heroConfig ? heroConfig->furyInfo.furyNeed : FP::_0;
        }
        button.SkillState = SkillState::LOCK;
        button.LevelUpgrade = FP::_0;
        button.TimeCurrent = FP::_0;
        button._SkillDataRef = AssetRef<SkillData>{data->Id()};
    }
    button.skillButtonIndex = index;
}

void InitFury(Frame& f, SkillButton& button, const FuryInfo& fury, int32_t level, const Hero& hero, uint8_t index) {
    Init(f, button, fury.skillType, level, hero, index);
}

void Update(Frame& f, SkillButton& button, Hero&) {
    if (button.SkillState == SkillState::LOCK || button.SkillState == SkillState::READY) return;
    // Checked before the countdown. If it makes the button READY, the state is settled for this
    // Update, since NextState acts on COOL_DOWN and USING_SKILL alone.
    if (button.SkillState == SkillState::COOL_DOWN) FurryResetCheck(f, button);
    button.TimeCurrent = button.TimeCurrent - f.DeltaTime();
    // When the skill entity is gone before its time is up, zeroing the time lets NextState start
    // the cooldown in this same Update instead of after the rest of ActivationTime.
    if (button.SkillState == SkillState::USING_SKILL && !f.GetSkill(button.SkillUsing)) button.TimeCurrent = FP::_0;
    if (button.TimeCurrent <= FP::_0) NextState(f, button);
}

void FurryResetCheck(Frame& f, SkillButton& button) {
    const SkillData* data = DataOf(f, button);
    // Reaching the need exactly is enough: with a need of 500, a total of 500 ends the cooldown.
    // The total then restarts from zero, so damage beyond the need is not carried over.
    if (!data || !data->IsFurrySkill || button.DamgeToResetFurry < button.DamgeNeedForFurry) return;
    button.TimeCurrent = FP::_0;
    button.DamgeToResetFurry = FP::_0;
    button.SkillState = SkillState::READY;
}

void NextState(Frame& f, SkillButton& button) {
    if (button.SkillState == SkillState::COOL_DOWN) {
        RefreshSkill(button);
    } else if (button.SkillState == SkillState::USING_SKILL) {
        button.SkillState = SkillState::COOL_DOWN;
        // The cooldown starts at its full length for the current level; whatever the use time ran
        // below zero is not taken off.
        button.TimeCurrent = CurrentCoolDown(f, button);
    }
}

void RefreshSkill(SkillButton& button) {
    button.SkillState = SkillState::READY;
    button.TimeCurrent = FP::_0;
}

bool CanUseSkill(const Frame& f, const SkillButton& button) {
    // READY alone is not enough, because InitFurry unlocks its button even when Init found no data
    // for it.
    return DataOf(f, button) && button.SkillState == SkillState::READY;
}

bool CanActiveSkillInUsing(const SkillButton& button) { return button.SkillState == SkillState::USING_SKILL; }

void UnLockSkill(SkillButton& button) {
    // An unlocked button starts at level 2, which is also where one UpgradeSkill step of 2 takes a
    // locked button.
    button.LevelUpgrade = FP::_2;
    button.SkillState = SkillState::READY;
}

void OnGameStartFurySkill(Frame& f, SkillButton& button) {
    button.SkillState = SkillState::COOL_DOWN;
    button.DamgeToResetFurry = FP::_0;
    // The length is worked out from LevelUpgrade, so the level must be set before this is called.
    button.TimeCurrent = CurrentCoolDown(f, button);
}

void UpgradeSkill(Frame& f, SkillButton& button, Hero&) {
    const SkillState before = button.SkillState;
    const BaseGameData* mode = GameDataOf(f);
    const bool solo = mode && mode->gameMode == InGameMode::SOLO_SURVIVAL;
    button.LevelUpgrade = button.LevelUpgrade + (solo ? FP::_1 : FP::_2);
    // A locked button skips the time arithmetic and goes straight to READY.
    if (before != SkillState::LOCK) {
        const SkillData* data = DataOf(f, button);
        const FP reload = data ? data->ReloadTime : FP::_0;
        const FP coolDown = data ? data->upgradeData.coolDown : FP::_0;
        // Takes a share of ReloadTime off the time left: with ReloadTime 10 and coolDown 0.05 the
        // cut is 10 * 0.1 = 1 second, so 4 seconds left become 3. With time still left, the state
        // does not change.
        button.TimeCurrent = button.TimeCurrent - reload * (FP::_2 * coolDown);
        if (button.TimeCurrent > FP::_0) return;
        button.TimeCurrent = FP::_0;
    }
    button.SkillState = SkillState::READY;
}

void ActiveSkill(Frame& f, SkillButton& button) {
    const SkillData* data = DataOf(f, button);
    button.SkillState = SkillState::USING_SKILL;
    // A skill without a duration gets zero, so the next Update moves its button straight on to the
    // cooldown.
    button.TimeCurrent =
        data && data->skillDuration == Constant::SkillDuration::HAS_DURATION ? data->ActivationTime : FP::_0;
}

void ReduceCoundownWhenDealDamage(Frame& f, SkillButton& button, const DamageDetail& detail) {
    if (button.SkillState != SkillState::COOL_DOWN || button.TimeCurrent <= FP::_0) return;
    const SkillData* data = DataOf(f, button);
    // q is the seconds bought by one point of damage. With ReloadTime 20 and a need of 1000 it is
    // 0.02, so a hit of 100 at RateForFury 1 takes off 2 seconds. The time may fall below zero
    // here; the state changes at the next Update.
    const FP q = SafeDivide(data ? data->ReloadTime : FP::_0, button.DamgeNeedForFurry);
    button.TimeCurrent = button.TimeCurrent - q * (detail.RateForFury * detail.Damage);
}

void ResetToDefault(Frame& f, SkillButton& button) {
    // Button 0 holds the fury skill, as InitFurry sets it up. It returns to level 2 on cooldown
    // while the others lock again. The level is written first because OnGameStartFurySkill reads
    // it.
    if (button.skillButtonIndex == 0) {
        button.LevelUpgrade = FP::_2;
        OnGameStartFurySkill(f, button);
        return;
    }
    button.SkillState = SkillState::LOCK;
    button.LevelUpgrade = FP::_0;
    button.TimeCurrent = FP::_0;
}

void InitButtons(Frame& f, SkillButtonController& controller, SkillType skill1, SkillType skill2, int32_t skill1Lv,
                 int32_t skill2Lv, const Hero& hero) {
    Init(f, controller.Skills1, skill1, skill1Lv, hero, 1);
    Init(f, controller.Skills2, skill2, skill2Lv, hero, 2);
}

void InitFurry(Frame& f, SkillButtonController& controller, const FuryInfo& fury, int32_t heroLevel, const Hero& hero) {
    InitFury(f, controller.Skills0, fury, heroLevel, hero, 0);
    // Must follow InitFury, which leaves a button with data locked at level 0.
    UnLockSkill(controller.Skills0);
}

void ActiveButtonSkill(Frame& f, Hero& hero, SkillButtonController& controller, int32_t index, FPVector2 posFire) {
    Press(f, hero, controller, index, posFire, Presser::Player);
}

void BotActiveSkill(Frame& f, Hero& hero, SkillButtonController& controller, int32_t index, FPVector2 posFire) {
    Press(f, hero, controller, index, posFire, Presser::Bot);
}

int32_t GetSkillIsLock(SkillButtonController& controller) {
    for (int32_t i = 1; i < SkillButtonController::SkillsSize; ++i) {
        if (controller.Skills(i).SkillState == SkillState::LOCK) return i;
    }
    return -1;
}

int32_t GetSkillMoveIsLock(const Frame& f, SkillButtonController& controller) {
    for (int32_t i = 1; i < SkillButtonController::SkillsSize; ++i) {
        const SkillButton& button = controller.Skills(i);
        if (button.SkillState != SkillState::LOCK) continue;
        // A locked button without skill data is passed over here, though GetSkillIsLock would
        // return it.
        const SkillData* data = f.FindAsset(button._SkillDataRef);
        if (data && data->BotSkillInfo.isMoveSkill) return i;
    }
    return -1;
}

// --- The bots' queries -------------------------------------------------------

namespace {

// The test runs last, on data known to exist, so the lambdas need no null check. Button order is
// the priority: if 0 and 2 both pass, 0 is returned.
template <typename Test>
int32_t FirstReady(const Frame& f, const SkillButtonController& controller, Test test) {
    for (int32_t i = 0; i < SkillButtonController::SkillsSize; ++i) {
        const SkillButton& button = controller.Skills(i);
        const SkillData* data = DataOf(f, button);
        if (data && button.SkillState == SkillState::READY && test(*data)) return i;
    }
    return -1;
}

// The index of the passing button of greatest Range, the lower on a tie.
template <typename Test>
int32_t LongestReady(const Frame& f, const SkillButtonController& controller, Test test) {
    int32_t best = -1;
    FP range;
    for (int32_t i = 0; i < SkillButtonController::SkillsSize; ++i) {
        const SkillButton& button = controller.Skills(i);
        const SkillData* data = DataOf(f, button);
        if (!data || button.SkillState != SkillState::READY || !test(*data)) continue;
        // The first candidate is taken whatever its Range; after that the strict comparison
        // decides, so ranges 6, 8 and 8 give index 1.
        if (best < 0 || data->Range > range) {
            best = i;
            range = data->Range;
        }
    }
    return best;
}

// Asking for NONE matches the skills that have no control at all.
bool IsControl(const SkillData& d, BotCrowdControlType type) {
    const BotCrowdControlType own = d.BotSkillInfo.IsCrowdControlSkill;
    return type == BotCrowdControlType::ALL ? own != BotCrowdControlType::NONE : own == type;
}

FP DamageCanDeal(Frame& f, const SkillButton* button, const Hero* agent, FP distance, bool withDistance) {
    if (!button || !agent) return FP::_0;
    const SkillData* data = DataOf(f, *button);
    if (!data) return FP::_0;
    const AttrEffectData* damage = SkillData::GetEffectByType(data->effectDataForEnemy, AttrEffectType::EF_DAMAGED);
    if (!damage) return FP::_0;
    // Follows the damage formula of GetDamageDetail, with the button's level in place of the
    // skill's. Amount 100, PercentDamage 0.2, dmg 0.1 and LevelUpgrade 3 give 100 * 1.2 * 1.2 =
    // 144, before the bonus for this agent. The button's state is not looked at, so a skill on
    // cooldown gets a figure too.
    const FP levelled = (damage->amount * (FP::_1 + button->SkillUpgrade.PercentDamage)) *
                        (FP::_1 + data->upgradeData.dmg * (button->LevelUpgrade - FP::_1));
    return levelled * data->PercentBonusDamage(f, *agent, distance, withDistance);
}

}  // namespace

int32_t GetSkillProtect(const Frame& f, const SkillButtonController& c) {
    return FirstReady(f, c, [](const SkillData& d) { return d.BotSkillInfo.IsBuffShieldSkill; });
}
int32_t GetSkillBuffSpeed(const Frame& f, const SkillButtonController& c) {
    return FirstReady(f, c, [](const SkillData& d) { return d.BotSkillInfo.IsBuffSpeedSkill; });
}
int32_t GetSkillBuffClean(const Frame& f, const SkillButtonController& c) {
    return FirstReady(f, c, [](const SkillData& d) { return d.BotSkillInfo.IsCleanSkill; });
}
int32_t GetSkillMove(const Frame& f, const SkillButtonController& c) {
    return FirstReady(f, c, [](const SkillData& d) { return d.BotSkillInfo.isMoveSkill; });
}
int32_t GetSkillBreakObstacles(const Frame& f, const SkillButtonController& c) {
    return FirstReady(f, c, [](const SkillData& d) { return d.BotSkillInfo.IsBreakObtacleSkill; });
}
int32_t GetSkillCancleOtherSkill(const Frame& f, const SkillButtonController& c) {
    return FirstReady(f, c, [](const SkillData& d) { return d.BotSkillInfo.IsCanCancleEnemySkill; });
}
int32_t GetAvaiableSkillByType(const Frame& f, const SkillButtonController& c, SkillType type) {
    return FirstReady(f, c, [type](const SkillData& d) { return d.skillType == type; });
}
int32_t GetAvaiableAttackSkillByRangeType(const Frame& f, const SkillButtonController& c, RangeType rangeType) {
    return FirstReady(
        f, c, [rangeType](const SkillData& d) { return d.rangeType == rangeType && d.BotSkillInfo.IsDamageSkill(); });
}
int32_t GetCrowdControlSkill(const Frame& f, const SkillButtonController& c, BotCrowdControlType type) {
    return FirstReady(f, c, [type](const SkillData& d) { return d.BotSkillInfo.IsCrowdControlSkill == type; });
}
int32_t GetCrowdControlSkillCanUse(const Frame& f, const SkillButtonController& c, BotCrowdControlType type) {
    return FirstReady(f, c, [type](const SkillData& d) { return IsControl(d, type); });
}
int32_t GetCrowdControlSkillCanUseExceptSkillMove(const Frame& f, const SkillButtonController& c,
                                                  BotCrowdControlType type) {
    return FirstReady(f, c, [type](const SkillData& d) { return IsControl(d, type) && !d.BotSkillInfo.isMoveSkill; });
}
int32_t GetLongestSkill(const Frame& f, const SkillButtonController& c) {
    return LongestReady(f, c, [](const SkillData& d) {
        return d.BotSkillInfo.IsDamageSkill() && !d.BotSkillInfo.isMoveSkill && d.rangeType != RangeType::RANGE_AREA;
    });
}
int32_t GetLongestRangeSkillMove(const Frame& f, const SkillButtonController& c, FP maxThreshHold) {
    return LongestReady(f, c, [maxThreshHold](const SkillData& d) {
        return d.BotSkillInfo.isMoveSkill && d.Range <= maxThreshHold + FP::_1;
    });
}
int32_t GetAvaiableSkill(const Frame& f, const SkillButtonController& c) {
    const int32_t longest = GetLongestSkill(f, c);
    // Index 0 is a valid answer, so the fallback is taken on a negative result.
    return longest >= 0 ? longest : GetSkillMove(f, c);
}
// Has its own loop because FirstReady passes over buttons in USING_SKILL.
int32_t GetSkillGhostFadeInUsing(const Frame& f, const SkillButtonController& c) {
    for (int32_t i = 0; i < SkillButtonController::SkillsSize; ++i) {
        const SkillButton& button = c.Skills(i);
        const SkillData* data = DataOf(f, button);
        if (data && data->skillType == SkillType::GHOST_FADE && button.SkillState == SkillState::USING_SKILL) return i;
    }
    return -1;
}

FP GetSkillDamageCanDeal(Frame& f, const SkillButton* button, const Hero* agent) {
    return DamageCanDeal(f, button, agent, FP::_0, false);
}
FP GetSkillDamageCanDealInDistance(Frame& f, const SkillButton* button, const Hero* agent, FP distance) {
    return DamageCanDeal(f, button, agent, distance, true);
}

}  // namespace Lockstep
