// The rules of the skill buttons: a small state machine per button (locked,
// ready, in use, cooling down) with an in-match level. A press on a ready
// button raises OnCastSkill, which creates the skill entity; a second press
// while it is in use goes to the skill data. A dead hero's presses are ignored.
#pragma once

#include "platform/lockstep/math/fp_vector.h"
#include "sim/core/frame/enums/bot_enums.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Lockstep {

class Frame;
struct DamageDetail;
struct FuryInfo;
struct Hero;
struct SkillButton;
struct SkillButtonController;

void Init(Frame& f, SkillButton& button, SkillType skillType, int32_t level, const Hero& hero, uint8_t index);
void InitFury(Frame& f, SkillButton& button, const FuryInfo& fury, int32_t level, const Hero& hero, uint8_t index);
void Update(Frame& f, SkillButton& button, Hero& hero);
void NextState(Frame& f, SkillButton& button);
void FurryResetCheck(Frame& f, SkillButton& button);
void RefreshSkill(SkillButton& button);
bool CanUseSkill(const Frame& f, const SkillButton& button);
bool CanActiveSkillInUsing(const SkillButton& button);
void UnLockSkill(SkillButton& button);
void OnGameStartFurySkill(Frame& f, SkillButton& button);
void UpgradeSkill(Frame& f, SkillButton& button, Hero& hero);
void ActiveSkill(Frame& f, SkillButton& button);
void ReduceCoundownWhenDealDamage(Frame& f, SkillButton& button, const DamageDetail& detail);
void ResetToDefault(Frame& f, SkillButton& button);
// Buttons 1 and 2 only: the index of the first that is locked (and, for the
// move query, whose skill is a move), or -1 for none. A bot's level-up choice.
int32_t GetSkillIsLock(SkillButtonController& controller);
int32_t GetSkillMoveIsLock(const Frame& f, SkillButtonController& controller);
// The cooldown of the button's current level.
FP CurrentCoolDown(const Frame& f, const SkillButton& button);

// The bots' queries of a hero's buttons. Each looks at buttons 0, 1 and 2 in
// turn, takes only those with skill data that are READY, and returns the
// index of the first that passes its test on the data (its BotSkillInfo
// traits or fields), or -1 when none does.
int32_t GetSkillProtect(const Frame& f, const SkillButtonController& controller);           // IsBuffShieldSkill
int32_t GetSkillBuffSpeed(const Frame& f, const SkillButtonController& controller);         // IsBuffSpeedSkill
int32_t GetSkillBuffClean(const Frame& f, const SkillButtonController& controller);         // IsCleanSkill
int32_t GetSkillMove(const Frame& f, const SkillButtonController& controller);              // isMoveSkill
int32_t GetSkillBreakObstacles(const Frame& f, const SkillButtonController& controller);    // IsBreakObtacleSkill
int32_t GetSkillCancleOtherSkill(const Frame& f, const SkillButtonController& controller);  // IsCanCancleEnemySkill
int32_t GetAvaiableSkillByType(const Frame& f, const SkillButtonController& controller, SkillType type);
// A damage skill (neither shield, speed nor cleanse) of that range type.
int32_t GetAvaiableAttackSkillByRangeType(const Frame& f, const SkillButtonController& controller, RangeType rangeType);
int32_t GetCrowdControlSkill(const Frame& f, const SkillButtonController& controller, BotCrowdControlType type);
// As GetCrowdControlSkill, where ALL takes any control but NONE.
int32_t GetCrowdControlSkillCanUse(const Frame& f, const SkillButtonController& controller, BotCrowdControlType type);
int32_t GetCrowdControlSkillCanUseExceptSkillMove(const Frame& f, const SkillButtonController& controller,
                                                  BotCrowdControlType type);
// The damage skill of greatest Range that is neither a move nor an area
// around the caster; the lower index on a tie.
int32_t GetLongestSkill(const Frame& f, const SkillButtonController& controller);
// The move of greatest Range up to maxThreshHold + 1; the lower index on a tie.
int32_t GetLongestRangeSkillMove(const Frame& f, const SkillButtonController& controller, FP maxThreshHold);
// GetLongestSkill, else GetSkillMove.
int32_t GetAvaiableSkill(const Frame& f, const SkillButtonController& controller);
// A ghost fade in use (its return is still to be pressed), whatever READY says.
int32_t GetSkillGhostFadeInUsing(const Frame& f, const SkillButtonController& controller);
// The damage a button's skill would deal the agent, from its data's first
// damage effect and the button's level: 0 without one. The distance variant
// also weighs the skill's reach.
FP GetSkillDamageCanDeal(Frame& f, const SkillButton* button, const Hero* agent);
FP GetSkillDamageCanDealInDistance(Frame& f, const SkillButton* button, const Hero* agent, FP distance);

void InitButtons(Frame& f, SkillButtonController& controller, SkillType skill1, SkillType skill2, int32_t skill1Lv,
                 int32_t skill2Lv, const Hero& hero);
void InitFurry(Frame& f, SkillButtonController& controller, const FuryInfo& fury, int32_t heroLevel, const Hero& hero);
// A player's press; std::out_of_range for an index outside 0..2.
void ActiveButtonSkill(Frame& f, Hero& hero, SkillButtonController& controller, int32_t index, FPVector2 posFire);
// A bot's press: no firing test, and a second press during use is not barred.
void BotActiveSkill(Frame& f, Hero& hero, SkillButtonController& controller, int32_t index, FPVector2 posFire);

}  // namespace Lockstep
