// Lookups on the goal lists and the map's plan configuration. The assets never
// change: the only state they move is the brain's goal index and its forced
// flag. A goal list hands out its goals one per planning, cyclically.
#pragma once

#include <cstdint>

#include "platform/base/fields.h"
#include "sim/core/frame/assets/bot_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/enums/bot_enums.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Lockstep {

class Frame;
struct Hero;
struct QHeroBrain;

// The next goal's index (advancing and wrapping the brain's goal index, and
// clearing the forced flag), or -1 for an empty list.
int32_t GetNextGoal(const QAIHeroGoalLists& list, QHeroBrain& brain);
// Makes the next planning start again at the first goal.
void RefreshingGoal(const QAIHeroGoalLists& list, QHeroBrain& brain);
// The goal at an index as its number, or -1 outside the list.
int32_t GetCurrentGoal(const QAIHeroGoalLists& list, int32_t index);
// The first index holding the goal, or -1.
int32_t GetGoalIndex(const QAIHeroGoalLists& list, QGoal goal);

// The level class whose plans a bot of this level uses in the frame's mode:
// every mode but team star plays the gold plans.
BotLevel ClampBotLevelToGoalLevel(const Frame& frame, BotLevel level);
// The goal list for a phase, a role and a level, or null when none matches.
const QAIHeroGoalLists* GetGoalByPlan(const Frame& frame, const QPlanConfig& config, QPlanType plan, HeroRole role,
                                      BotLevel level);

// Calls `visit` with every bonus action this hero is granted, in list order,
// from every entry of the hero's level class.
template <typename Visit>
void ForEachBonousAction(const Frame& frame, const QPlanConfig& config, const Hero& hero, Visit&& visit);

// The three bonus kinds, each granting its actions to a few hero types.
class QBonousChargeWeaponLists : public QBonousActionLists {
public:
    bool CheckCanGetBonous(const Hero& hero) const override;
};
BOOST_DESCRIBE_STRUCT(QBonousChargeWeaponLists, (QBonousActionLists), ())
class QBonousProjectileWeaponLists : public QBonousActionLists {
public:
    bool CheckCanGetBonous(const Hero& hero) const override;
};
BOOST_DESCRIBE_STRUCT(QBonousProjectileWeaponLists, (QBonousActionLists), ())
class QBonousRunMoveMelee : public QBonousActionLists {
public:
    bool CheckCanGetBonous(const Hero& hero) const override;
};
BOOST_DESCRIBE_STRUCT(QBonousRunMoveMelee, (QBonousActionLists), ())

// The asset database of a frame, or a std::logic_error for a frame without one.
const AssetDatabase& BotAssets(const Frame& frame);

template <typename Visit>
void ForEachBonousAction(const Frame& frame, const QPlanConfig& config, const Hero& hero, Visit&& visit) {
    const BotLevel levelClass = ClampBotLevelToGoalLevel(frame, hero.Fields.botLevel);
    const AssetDatabase& db = BotAssets(frame);
    for (const QBotLevelPlan& entry : config.AllPlansInGame) {
        if (entry.Level != levelClass) continue;
        for (const auto& link : entry.BonousActionsList) {
            const QBonousActionLists* bonus = link.Instance(db);
            if (!bonus || !bonus->CheckCanGetBonous(hero)) continue;
            for (const QActionData& data : bonus->actionBounous) visit(data);
        }
    }
}

}  // namespace Lockstep
