// The rules of the skill buttons: a small state machine per button (locked,
// ready, in use, cooling down) with an in-match level. A press on a ready
// button raises OnCastSkill, which creates the skill entity; a second press
// while it is in use goes to the skill data. A dead hero's presses are ignored.
#pragma once

#include "platform/lockstep/math/fp_vector.h"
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

void InitButtons(Frame& f, SkillButtonController& controller, SkillType skill1, SkillType skill2, int32_t skill1Lv,
                 int32_t skill2Lv, const Hero& hero);
void InitFurry(Frame& f, SkillButtonController& controller, const FuryInfo& fury, int32_t heroLevel, const Hero& hero);
// A player's press; std::out_of_range for an index outside 0..2.
void ActiveButtonSkill(Frame& f, Hero& hero, SkillButtonController& controller, int32_t index, FPVector2 posFire);
// A bot's press: no firing test, and a second press during use is not barred.
void BotActiveSkill(Frame& f, Hero& hero, SkillButtonController& controller, int32_t index, FPVector2 posFire);

}  // namespace Lockstep
