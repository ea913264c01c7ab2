/*
 * Ages the map's objects on timers and lets heroes trigger what depends on their position. The
 * timers live in the frame's global state, and a pass takes the whole interval off an object's own
 * countdown, so the interval and the amount subtracted must stay equal. Flags such as isDestroy
 * and canTakeItem say what a countdown is waiting for. What happens at its end often lies in the
 * object's spec asset, and a missing spec is handled on the spot.
 */
#include "sim/core/systems/map_systems.h"

#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

// Whether the interval timer is used up this tick; it is then reloaded whole.
bool TimerPass(Frame& f, FP& timer, FP interval) {
    // The overshoot is dropped: with 0.02 s left and a tick of 0.05 s the timer reaches -0.03 and
    // restarts at the full interval. A timer that starts at zero passes on its first tick.
    timer = timer - f.DeltaTime();
    if (timer > FP::_0) return false;
    timer = interval;
    return true;
}

// Counted down in steps of 1.3 s, so 5 becomes 3.7, 2.4, 1.1 and -0.2: the next try comes on the
// fourth pass, after about 5.2 s.
constexpr FP kEnvRetryTime = FP::FromInt(5);

}  // namespace

void BaseItemSystem::Update(Frame& f) {
    GameController& gc = f.Global().gameController;
    if (TimerPass(f, gc.timeToUpdateItem, Constant::TIME_UPDATE_ITEM)) {
        for (ItemInfoFilter item : f.GetAllItemInfos(false)) {
            ItemInfo& info = *item.ItemInfo;
            if (info.isDestroy) {
                info.currentTime = info.currentTime - Constant::TIME_UPDATE_ITEM;
                if (info.currentTime > FP::_0) continue;
                const ItemSpec* spec = f.FindAsset(info._itemSpec);
                // A single-use item that was taken leaves the match for good. Anything else comes
                // back, including an item whose spec cannot be found.
                if (spec && spec->isDestroyAfterCollect && info.isTaken) {
                    f.DestroyEntity(item.Entity);
                } else {
                    ReliveItem(f, *item.Entity, info);
                }
            } else if (!info.canTakeItem) {
                info.currentTime = info.currentTime - Constant::TIME_UPDATE_ITEM;
                // The start delay is over, but an item already marked as taken stays locked.
                if (info.currentTime <= FP::_0 && !info.isTaken) info.canTakeItem = true;
            }
        }
    }
    BaseItemDynamicIterator it = f.GetAllBaseItemDynamics(false);
    while (it.Next()) {
        const ItemInfo& info = it.Current->ItemInfo;
        if (!info.isDestroy && info.canTakeItem) CheckHeroCollectDynamic(f, *it.Current);
    }
}

// Starts the item's cycle again. With a delay of 3 it unlocks on the third one-second pass after
// this one (2, 1, 0); without a delay or a spec it can be taken at once. The spawn event goes out
// immediately in both cases.
void BaseItemSystem::ReliveItem(Frame& f, Entity& entity, ItemInfo& itemInfo) {
    itemInfo.isDestroy = false;
    itemInfo.canTakeItem = false;
    itemInfo.isTaken = false;
    const ItemSpec* spec = f.FindAsset(itemInfo._itemSpec);
    itemInfo.currentTime = spec ? spec->delayStartTime : FP::_0;
    if (itemInfo.currentTime <= FP::_0) itemInfo.canTakeItem = true;
    Events(f).OnSpawnItem(entity._ref);
}

void BaseItemSystem::EnableItem(Entity&, ItemInfo& itemInfo) { itemInfo.canTakeItem = true; }

void BaseItemSystem::CheckHeroCollectDynamic(Frame& f, BaseItemDynamic& item) {
    const ItemSpec* spec = f.FindAsset(item.ItemInfo._itemSpec);
    if (!spec) return;
    const FP radius = spec->ShapeConfig.CircleRadius;
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& hero = *it.Current;
        if (hero.HeroStats.IsDie) continue;
        const FP reach = radius + hero.Fields.heroRadius;
        // Compares squares to avoid a square root. Radii of 0.5 and 0.7 give a reach of 1.2, so a
        // hero 1.1 away collects the item, as 1.21 <= 1.44.
        if (FPVector2::DistanceSquared(hero.Transform2D.Position, item.Transform2D.Position) <= reach * reach) {
            spec->OnHeroCollectItem(f, item.ItemInfo, hero, item._entity._ref);
        }
    }
}

void BaseZoneSystem::Update(Frame& f) {
    if (f.Global().gameController.State == GameState::PLAYING) RequireGameData(f).OnUpdateBasezoneLogic(f);
}

void EnviromentSystem::Update(Frame& f) {
    if (!TimerPass(f, f.Global().gameController.timeToUpdateEnv, Constant::TIME_UPDATE_ENV)) return;
    EnvirObjectIterator envs = f.GetAllEnvirObjects(false);
    while (envs.Next()) {
        EnvirObject& env = *envs.Current;
        if (!env.Fields.isDestroy) continue;
        env.Fields.currentTime = env.Fields.currentTime - Constant::TIME_UPDATE_ENV;
        if (env.Fields.currentTime > FP::_0) continue;
        bool occupied = false;
        HeroIterator heroes = f.GetAllHeroes(false);
        while (!occupied && heroes.Next()) {
            occupied =
                FPVector2::DistanceSquared(heroes.Current->Transform2D.Position, env.Transform2D.Position) <= FP::_1;
        }
        if (occupied) {
            // A hero within one unit blocks the return, so that the object does not appear around
            // it; the object waits for another countdown.
            env.Fields.currentTime = kEnvRetryTime;
        } else if (const BasicEnvirSpec* spec = f.FindAsset(env.Fields._EnvirSpec)) {
            // Nothing here clears isDestroy. As long as it stays set, the object is tried again on
            // every pass.
            spec->OnEnvRelive(f, env);
        }
    }
}

void SurvivalBoomSystems::Update(Frame& f) {
    const SkillRules& rules = SkillRulesOf(f);
    BoomEntityIterator it = f.GetAllBoomEntities(false);
    while (it.Next()) rules.BombUpdate(f, *it.Current);
}

void BoxItemSystem::Update(Frame& f) {
    FP& timer = f.Global().SurvivalGameController.curTimeUpdateBoxItemSystem;
    timer = timer - f.DeltaTime();
    // This timer is used up only below zero, unlike the others.
    if (timer >= FP::_0) return;
    timer = FP::_1;
    BoxItemIterator it = f.GetAllBoxItems(false);
    while (it.Next()) {
        BoxItem& box = *it.Current;
        BoxItemFields& fields = box.Fields;
        if (fields.isDestroy) {
            fields.currentTimeDelay = fields.currentTimeDelay - FP::_1;
            // A broken box goes below zero, not at it: a delay of 1 becomes 0 on the first pass
            // and -1 on the second, which destroys it.
            if (fields.currentTimeDelay < FP::_0) f.DestroyBoxItem(&box);
        } else if (fields.currentTimeDelay > FP::_0) {
            fields.currentTimeDelay = fields.currentTimeDelay - FP::_1;
            // A fresh box is ready at zero, so a delay of 1 ends on the first pass. The test for a
            // positive delay above makes this happen once.
            if (fields.currentTimeDelay <= FP::_0) {
                // From here on a lookup by collider finds the box, and in the same step it starts
                // to take damage.
                f.Global().EnvirArrayManager.staticStatus(fields.colliderID) = box._entity._ref;
                box.EntityHealthComponent.CanTakeDamage = true;
            }
        }
    }
}

}  // namespace Lockstep
