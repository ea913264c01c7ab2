// What a skill's rows of the skill tables (skill_stats and skill_upgrades) write into its simulation data: its
// stats and upgrade records, its cool-down, the damage of its hits, and, by kind of skill, the duration or
// amount of the effects it gives and its lasting time, so that the numbers the skill screens show are the
// numbers the match plays. The content build writes the shipped rows this way, and a match writes the rows the
// backend replaced the same way over them.
#pragma once

#include <string>
#include <vector>

#include "sim/core/frame/assets/skill_data.h"

namespace Lockstep {

// Which of an effect record's numbers a row sets: its duration from effectTime, its amount from effectValue
// (or from dmg for a damaging effect), or both.
enum class AttrUpdateEffectType : int32_t { NONE = 0, EFFECT_TIME = 1, EFFECT_VALUE = 2, PAIR = 3 };

// A field of the skill's data that a row set, as a path below the asset's data ("ActivationTime",
// "effectDataForMine.0.expireTime"), and the column it came from ("row": the whole row), of the upgrade table's
// row or the stat table's.
struct RowWrite {
    std::string path;
    std::string column;
    bool fromUpgrades = false;
};

// An effect that a kind of skill takes numbers from its rows for: in the skill's own list (effectDataForMine) or
// its enemies' (effectDataForEnemy), of which type, and which of its numbers.
struct EffectTuning {
    bool self = false;
    AttrEffectType type = AttrEffectType::NONE;
    AttrUpdateEffectType update = AttrUpdateEffectType::NONE;
};

// The effects the kind of `skill` (and, for some kinds, its type) takes from its rows, whether the skill gives
// them or not: a skill that lacks one plays and shows that effect as absent.
std::vector<EffectTuning> TunedEffects(const SkillData& skill);

// The first effect of `type` in `effects` takes the row's numbers; the others, and a list without one, keep
// theirs. Gives the effect's index, or -1.
int ApplyEffectData(std::vector<AttrEffectData>& effects, AttrEffectType type, AttrUpdateEffectType updateEffectType,
                    const SkillStatData& stat);

// Writes the rows, in the match's numbers (the stat row's damage whole, the rest through their shortest text),
// into the skill's data and names every field it set. Every field it sets comes from the rows alone, so writing
// the same rows again changes nothing.
std::vector<RowWrite> ApplyDataDriven(SkillData& skill, const SkillStatData& stat, const SkillUpgradeData& upgrade);

}  // namespace Lockstep
