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
    // Peers compare the serialised frame, never its memory: the records' padding
    // bytes are not the same from one run to the next, and phones of different
    // kinds lay the records out differently.
    setup.CrossPlatformChecksum = true;
    return setup;
}

}  // namespace Lockstep
