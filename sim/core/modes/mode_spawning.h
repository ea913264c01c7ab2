// The spawn helpers every mode shares: base zones, environment objects, middle
// stars and dropped pick-ups, and the map fill common to all modes (the bots'
// plan and the environment objects).
#pragma once

#include "sim/core/frame/assets/bot_data.h"
#include "sim/core/frame/assets/game_mode_data.h"

namespace Lockstep {

BaseZone* SpawnBaseZone(Frame& f, const Spawner& spawner, const BaseZoneSpec* spec);
EnvirObject* SpawnEnviroment(Frame& f, const Spawner& spawner, const BasicEnvirSpec& spec, int16_t spawnerIndex);
// A free dynamic-item slot, now live. A full pool gives up the slot of an item that was collected and is only
// waiting for the item pass to remove it for good (its spec destroys it after a collection): such an item is
// hidden and can never be taken again, so the pick-ups that stand on the map have the whole pool. Null when
// every slot holds an item that stands or will show again (reported as a pool that ran dry when asked).
BaseItemDynamic* CreateDynamicItemSlot(Frame& f, bool reportDry = true);
// False for a missing spec or when no dynamic-item slot is free; then nothing changes.
bool SpawnMiddleItem(Frame& f, Spawner& spawner, const ItemSpec* spec);
BaseItemDynamic* SpawnDynamicItem(Frame& f, FPVector2 position, const ItemSpec& spec);
// The environment spec of a kind from the map's list, or null with "Cant find <kind>".
const BasicEnvirSpec* GetEnvirSpec(Frame& f, const SpawnersData& data, EnvirType type);
// The map fill of every mode: the bots' plan, then one object per environment spawner.
void SpawnAllEnvirInMap(Frame& f, const SpawnersData& data);

}  // namespace Lockstep
