// The rules a real match runs on: heroes, weapons and skills, bot brains, and
// the links between them and the mode rules. They hold no state, so one set
// serves every match of a program; Setup fills a match's MatchSetup with them.
//
//   MatchRuleSet rules;
//   MatchSystems match(rules.Setup(config, geometry, &log), assets);
//   std::unique_ptr<Frame> frame = match.CreateFrame(context);
#pragma once

#include "sim/bots/brain/brain_rules.h"
#include "sim/core/systems/match_systems.h"
#include "sim/match/match_links.h"

namespace Lockstep {

class MatchRuleSet {
public:
    MatchRuleSet() = default;
    MatchRuleSet(const MatchRuleSet&) = delete;
    MatchRuleSet& operator=(const MatchRuleSet&) = delete;

    MatchSetup Setup(const RuntimeConfig& config, const MatchGeometry& geometry, SimLog* log);

private:
    MatchHeroRules heroes_;
    MatchHeroServices heroServices_;
    MatchSkillRules skills_{heroServices_};
    BrainRules bots_;
    MatchServices services_;
    MatchLinks links_;
};

}  // namespace Lockstep
