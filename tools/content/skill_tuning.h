// What a skill's rows of tables/skill_stats.yaml and skill_upgrades.yaml write into its simulation data: its
// stats and upgrade records, its cool-down, the damage of its hits, and, by kind of skill, the duration or
// amount of the effects it gives and its lasting time, so that the numbers the skill screens show are the
// numbers the match plays.
#pragma once

#include <string>
#include <vector>

#include "client/data/config/skill_tables.h"
#include "client/data/config/table_number.h"
#include "sim/core/frame/assets/skill_data.h"

namespace Content {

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

using Game::FromFloat;

// The first effect of `type` in `effects` takes the row's numbers; the others, and a list without one, keep
// theirs. Gives the effect's index, or -1.
int ApplyEffectData(std::vector<Lockstep::AttrEffectData>& effects, Lockstep::AttrEffectType type,
                    AttrUpdateEffectType updateEffectType, const Game::SkillStatEntity& stat);

// Writes the rows into the skill's data and names every field it set.
std::vector<RowWrite> ApplyDataDriven(Lockstep::SkillData& skill, const Game::SkillStatEntity& stat,
                                      const Game::SkillUpgradeEntity& upgrade);

}  // namespace Content
