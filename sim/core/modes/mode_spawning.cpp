/*
 * Creates the entities that stand on the map and fills in their first state from a spawner and a
 * spec. The helpers share one pattern: take a slot from a fixed pool, give up if there is none,
 * then set position, spec reference, template and timers. Dynamic items get their slot through
 * CreateDynamicItemSlot, which can reclaim a spent one. The references written to spawners and to
 * the game controller are how later rules find what was spawned.
 */
#include "sim/core/modes/mode_spawning.h"

#include "platform/base/enum_names.h"
#include "sim/core/modes/mode_helpers.h"

namespace Lockstep {

BaseZone* SpawnBaseZone(Frame& f, const Spawner& spawner, const BaseZoneSpec* spec) {
    BaseZone* zone = f.CreateBaseZone();
    if (!zone) {
        f.LogError("no free base zone slot");
        return nullptr;
    }
    zone->Transform2D.Position = spawner.position;
    zone->Fields._BaseZoneSpec = RefOf(spec);
    // A null spec is accepted: the zone then starts with a zero timer.
    zone->Fields.currentTime = spec ? spec->refreshTime : FP::_0;
    // The mode's hook comes last because it may read the position and spec reference set above.
    if (const BaseGameData* mode = CurrentMode(f)) mode->OnCreateBasezone(f, *zone, spawner);
    return zone;
}

EnvirObject* SpawnEnviroment(Frame& f, const Spawner& spawner, const BasicEnvirSpec& spec, int16_t spawnerIndex) {
    EnvirObject* env = f.CreateEnvirObject();
    if (!env) {
        f.LogError("no free environment slot");
        return nullptr;
    }
    env->Fields._EnvirSpec = RefOf(&spec);
    env->Transform2D.Position = spawner.position;
    env->Fields.SpawnerIndex = spawnerIndex;
    // Packs three values into one decimal number: group 3, type 2, inverted 1 gives 3000 + 20 + 1
    // = 3021. The type must stay below 100 to keep the digits apart, and the sum must fit 16 bits,
    // so groups end at 32.
    env->Fields.ViewData =
        static_cast<int16_t>(spawner.grassGroup * 1000 + spawner.DifferType * 10 + spawner.isInverted);
    spec.OnInit(f, *env, spawner);
    SetPrefab(f, env->Prefab, spec.prefabName);
    return env;
}

BaseItemDynamic* CreateDynamicItemSlot(Frame& f, bool reportDry) {
    // The first try stays quiet, since a full pool is no failure while a spent item can still be
    // reclaimed.
    if (BaseItemDynamic* item = f.Create<BaseItemDynamic>(false)) return item;
    for (auto it = f.GetAllBaseItemDynamics(false); it.Next();) {
        const ItemInfo& info = it.Current->ItemInfo;
        if (!info.isTaken || !info.isDestroy) continue;
        const ItemSpec* spec = f.FindAsset(info._itemSpec);
        if (!spec || !spec->isDestroyAfterCollect) continue;
        // The slot must be free before the second Create can use it. The function returns right
        // after, so the iterator never moves on from a freed entity.
        f.FreeNow(&it.Current->_entity);
        return f.Create<BaseItemDynamic>(reportDry);
    }
    if (reportDry) f.ReportPoolDry(EntityTypeName(BaseItemDynamic::kType));
    return nullptr;
}

bool SpawnMiddleItem(Frame& f, Spawner& spawner, const ItemSpec* spec) {
    if (!spec) return false;
    BaseItemDynamic* item = CreateDynamicItemSlot(f);
    if (!item) return false;
    // SpawMidItemAfterInvterval looks at this reference to leave a spawner alone while its item
    // still exists.
    spawner.SpawnedEntity = item->EntityRef();
    item->Transform2D.Position = spawner.position;
    SetPrefab(f, item->Prefab, spec->prefabName);
    item->ItemInfo._itemSpec = RefOf(spec);
    item->ItemInfo.currentTime = spec->delayStartTime;
    spec->OnInit(f, item->_entity);
    // Set after OnInit, so these flags hold whatever the spec did to them. SpawnDynamicItem works
    // the other way round and lets OnInit have the last word.
    item->ItemInfo.canTakeItem = false;
    item->ItemInfo.isInMiddle = true;
    item->ItemInfo.isDestroy = false;
    return true;
}

BaseItemDynamic* SpawnDynamicItem(Frame& f, FPVector2 position, const ItemSpec& spec) {
    BaseItemDynamic* item = CreateDynamicItemSlot(f);
    if (!item) return nullptr;
    item->Transform2D.Position = position;
    item->ItemInfo._itemSpec = RefOf(&spec);
    SetPrefab(f, item->Prefab, spec.prefabName);
    item->ItemInfo.canTakeItem = false;
    item->ItemInfo.currentTime = spec.timeRepsawn;
    item->ItemInfo.isDestroy = true;
    spec.OnInit(f, item->_entity);
    // The controller follows the super star by reference, so a newly dropped one has to replace
    // the old entry.
    if (spec.ItemType == ItemType::SUPER_STAR) f.Global().gameController.SuperStar = RefTo(*item);
    return item;
}

const BasicEnvirSpec* GetEnvirSpec(Frame& f, const SpawnersData& data, EnvirType type) {
    if (const AssetDatabase* db = f.Assets()) {
        for (const BasicEnvirSpecLink& link : data.enviromentConfigs) {
            const BasicEnvirSpec* spec = link.Instance(*db);
            // The first spec of the kind wins; later ones in the list are ignored.
            if (spec && spec->envirType == type) return spec;
        }
    }
    f.LogError("Cant find " + std::to_string(static_cast<int>(type)));
    return nullptr;
}

void SpawnAllEnvirInMap(Frame& f, const SpawnersData& data) {
    const QPlanConfig* plan = f.Assets() ? data.DataBot.PlanConfig.Instance(*f.Assets()) : nullptr;
    f.Global().gameController._planner = RefOf(plan);
    for (size_t i = 0; i < data.EnviromentSpawners.size(); ++i) {
        const Spawner& spawner = data.EnviromentSpawners[i];
        const BasicEnvirSpec* spec = GetEnvirSpec(f, data, spawner.envirType);
        // A kind without a spec costs only this spawner; the loop goes on, and the index stored in
        // the object remains the spawner's place in the list.
        if (!spec) continue;
        if (!SpawnEnviroment(f, spawner, *spec, static_cast<int16_t>(i))) return;  // pool full: the rest cannot fit
    }
}

}  // namespace Lockstep
