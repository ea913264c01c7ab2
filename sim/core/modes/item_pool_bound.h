// How many dynamic items (stars, crowns, the super star, survival drops) the rules of a mode can have on the
// map at once, worked out from its data and its map, so that the pool of dynamic items is sized to hold every
// pick-up a rule asks for. The figure is an upper bound over every match of the mode, not an estimate:
// - king: crowns are neither made nor lost once placed (a collected crown is counted by its hero, a king's
//   death scatters every crown it held), so the crowns of all middle rounds are the most there can be;
// - team star: besides the middle stars, every hero starts with one star and gets a new one at each death,
//   and a hero dies at most once per respawn delay, which grows with the time played; and the super star;
// - solo survival: every box drops at most the largest count of its table, big boxes come once per
//   countdown at most, and each hero falls once, adding at most three drops of its own (a skill boost, a
//   health point, a health boost for a hero that picked none); the boosts it picked fall again, so they are
//   counted once.
// The team survival modes have no bound worth the name: a rescued hero may fall again as soon as it is up,
// a rescue takes 5 s, and a boost picked in a team goes to every member, whose copies each fall again. Their
// figure is none; the sweeps of fracas-sim and fracas-bench measure how full the pool gets there (35 items at
// most over 200 seeds of duo, 38 of squad, against a pool of 285).
// The figure counts the items that stand on the map. A collected item that goes for good keeps its slot until
// the item system's next pass (once a second), but gives it up at once when a rule needs room
// (CreateDynamicItemSlot), so a crown picked up and dropped again within that second never crowds out one
// that must fall.
// The shipped modes with a bound must fit BaseItemDynamic::MAX_COUNT; a test holds them to it.
#pragma once

#include <cstdint>
#include <optional>

namespace Lockstep {

class BaseGameData;
class AssetDatabase;

struct DynamicItemRoom {
    int32_t heroes = 0;       // places of the mode's line-up
    int32_t boxSpawners = 0;  // the map's normal boxes, placed at the start
};

std::optional<int32_t> MostDynamicItems(const BaseGameData& mode, const AssetDatabase& assets,
                                        const DynamicItemRoom& room);

}  // namespace Lockstep
