/*
 * Looks up and fills the tables that tell a map's views what to draw for each environment variant.
 * Default builds the stone records, the one special record and the effect list. GetEnvSpriteByType
 * later joins the two tables through EnvirIndex.
 */
#include "client/match/view/world/map_point_manager.h"

#include <algorithm>

namespace Game {

EnvSpriteMatch MapPointManager::GetEnvSpriteByType(Lockstep::EnvirType envirType, int envirIndex) const {
    EnvSpriteMatch found;
    auto it = std::find_if(EnvSprites.begin(), EnvSprites.end(),
                           [&](const EnvSprite& s) { return s.envType == envirType && s.EnvirIndex == envirIndex; });
    if (it == EnvSprites.end()) return found;
    // Both pointers lead into this manager's own vectors, so adding to or clearing those tables
    // can leave an earlier result dangling.
    found.sprite = &*it;
    if (it->isHasSpecial)
        for (const EnvSpriteSpecial& special : EnvSpecialObject)
            if (special.EnvirIndex == envirIndex) found.special = &special;
    return found;
}

std::vector<Lockstep::EnvirType> MapPointManager::GetAllEnvTypeInMap() const {
    std::vector<Lockstep::EnvirType> kinds;
    for (const EnvSprite& s : EnvSprites)
        if (std::find(kinds.begin(), kinds.end(), s.envType) == kinds.end()) kinds.push_back(s.envType);
    return kinds;
}

void MapPointManager::FlipLockBase() {
    if (lockBase) *lockBase = -*lockBase;
}

MapPointManager MapPointManager::Default() {
    MapPointManager m;
    for (int variant = 0; variant < 4; ++variant) {
        EnvSprite stone;
        stone.EnvirIndex = variant;
        // Variant 3 is a stone with a stump on top, so broken-and-back reads on varied ground.
        stone.isHasSpecial = variant == 3;
        m.EnvSprites.push_back(stone);
    }
    // The 3 matches the flagged stone's EnvirIndex: Stone with 3 finds both records, while Stone
    // with 1 leaves special null.
    m.EnvSpecialObject.push_back({WorldModel::Decoration, 3, {0.2f, 0.95f, 0.1f}});
    m.listEffectPrefabs = NewEffectController::EnvironmentEffects();
    return m;
}

}  // namespace Game
