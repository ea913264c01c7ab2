/*
 * Builds the physics layer table from the tag name list, and pairs the player layer with the four
 * layers it is to ignore.
 */
#include "sim/core/frame/records/constant.h"

#include <string>
#include <vector>

namespace Lockstep {

PhysicsLayers TagManager::MatchLayers() {
    std::vector<std::string> names(Names.begin(), Names.end());
    const std::string player(PLAYER);
    std::vector<std::pair<std::string, std::string>> ignored;
    for (std::string_view other : {GRASS, ITEM, BASEZONE, INTERACTIVE}) ignored.emplace_back(player, other);
    return PhysicsLayers(names, ignored);
}

}  // namespace Lockstep
