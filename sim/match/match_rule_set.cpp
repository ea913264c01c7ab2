#include "sim/match/match_rule_set.h"

#include "sim/core/frame/records/constant.h"

namespace Lockstep {

MatchSetup MatchRuleSet::Setup(const RuntimeConfig& config, const MatchGeometry& geometry, SimLog* log) {
    MatchSetup setup;
    setup.Config = &config;
    setup.Rules = MatchRules{&heroes_, &skills_, &bots_};
    setup.Geometry = geometry;
    setup.Log = log;
    setup.Modes = &services_;
    setup.Links = &links_;
    return setup;
}

}  // namespace Lockstep
