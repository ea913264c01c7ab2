/*
 * Sets up boxes when they spawn and turns a broken one into drops. The shared OnDestroyBoxItem
 * rolls a drop count, then spends each turn on a bomb or an item picked by weight, and leaves the
 * box marked as destroyed with a removal delay. The big box's override first updates the survival
 * controller, then hands over to it. The rolls come from f.RNG(), so the order and number of draws
 * are part of the result.
 */
#include "sim/core/map/box_item_data.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/core/map/boom_rules.h"
#include "sim/core/modes/mode_helpers.h"
#include "sim/core/modes/mode_spawning.h"

namespace Lockstep {

namespace {

constexpr int16_t kMaxBoostsInMap = 80;
constexpr FP kItemMargin = FP::FromInt(5);
constexpr FP kRemovalDelay = FP::_2;

BaseZone* FirstZone(Frame& f) {
    auto it = f.GetAllBaseZones(false);
    return it.Next() ? it.Current : nullptr;
}

}  // namespace

bool BoxItemDataBase::CheckCanSpawnItem(Frame& f, FPVector2 position) {
    const BaseZone* zone = FirstZone(f);
    if (!zone) return false;
    const FP reach = zone->Fields.radius + kItemMargin;
    return FPVector2::DistanceSquared(zone->Transform2D.Position, position) <= reach * reach;
}

void NormalBoxItemData::OnInit(Frame& f, BoxItem& box, const Spawner& spawner) const {
    box.EntityHealthComponent.CurrentHealth = box.EntityHealthComponent.MaxHealth = BoxItemHealth;
    const int32_t index = spawner.collisionStaticIndex;
    // Index 0 stands for no collider, as the map baker stores the list index plus one; only a box
    // with a usable index is registered and made damageable here.
    if (index > 0 && index < StaticArrayManager::staticStatusSize) {
        box.Fields.colliderID = static_cast<int16_t>(index);
        box.Fields.currentTimeDelay = FP::Minus_1;
        f.Global().EnvirArrayManager.staticStatus(index) = box.EntityRef();
        box.EntityHealthComponent.CanTakeDamage = true;
    } else {
        box.Fields.colliderID = 0;
    }
}

void BigBoxItemData::OnInit(Frame& f, BoxItem& box, const Spawner& spawner) const {
    box.EntityHealthComponent.CurrentHealth = box.EntityHealthComponent.MaxHealth = BoxItemHealth;
    box.Fields.colliderID = static_cast<int16_t>(spawner.collisionStaticIndex);
    box.Fields.currentTimeDelay = bigBoxDelayTime;
    f.Global().SurvivalGameController.HasBigBoxInMap = true;
}

void BoxItemDataBase::OnDestroyBoxItem(Frame& f, BoxItem& box) const {
    const FPVector2 at = box.Transform2D.Position;
    // At 80 or more dynamic items, a box too far outside the circle vanishes at once, with no
    // draw, no drop and no event.
    if (f.Global().SurvivalGameController.curDynamicItemsInMap >= kMaxBoostsInMap && !CheckCanSpawnItem(f, at)) {
        f.DestroyBoxItem(&box);
        return;
    }
    const int32_t a = f.RNG().Next(0, 100);
    int32_t count = 0;
    for (const auto& row : ItemsCountWillDrop) {
        // The first threshold to reach the roll wins: with 50, 80 and 100, a roll of 60 takes the
        // second row. If none reaches it, nothing drops.
        if (row.percentDrop >= a) {
            count = row.count;
            break;
        }
    }
    // Each row's threshold is the running sum of the drop chances, all raised together once a bomb has
    // taken its share; worked out in place, since a tick allocates nothing.
    int32_t total = 0;
    for (const ItemsDropInBox& row : ItemsWillDrop) total += row.percentDrop;
    const size_t rows = ItemsWillDrop.size();
    int32_t raised = 0;
    const BaseGameData* mode = CurrentMode(f);
    int32_t dropped = 0;
    bool bombDone = false;
    for (int32_t n = 0; n < count; ++n) {
        const int32_t b = f.RNG().Next(0, 100);
        if (!bombDone && FP::FromInt(b) < percentDropBoom) {
            raised += total + (rows == 0 ? 0 : FPMath::CeilToInt(percentDropBoom / static_cast<int32_t>(rows)));
            if (BoomEntity* bomb = f.CreateBoomEntity()) {
                // _boomData must be set before BoomInit, which reads the timers, speed and health
                // from it.
                bomb->Fields._boomData = RefOf(f.Assets() ? boomDataLink.Instance(*f.Assets()) : nullptr);
                BoomInit(f, *bomb, at.X, at.Y);
                box.Fields.HasBoom = true;
            }
            bombDone = true;  // a full pool still uses up the box's one bomb
            continue;
        }
        int32_t upTo = raised;
        for (size_t k = 0; k < rows; ++k) {
            upTo += ItemsWillDrop[k].percentDrop;
            // Take chances of 60 and 40, no bomb yet and a roll of 75: 60 falls short, 100 reaches
            // it, so the second row is taken. The last row catches whatever is left.
            if (upTo < b && k + 1 < rows) continue;
            FPVector2 position = at;
            // The first item lands on the box itself; later ones go itemDropRadius away at a
            // random angle.
            if (dropped > 0) {
                const FP theta = DegToRad(f.RNG().Next(0, 360) * dropped);
                position += FPVector2{FPMath::Sin(theta), FPMath::Cos(theta)} * itemDropRadius;
            }
            const ItemType type = ItemsWillDrop[k].itemSpec;
            const ItemSpec* spec = mode ? mode->GetItemConfig(f, type) : nullptr;
            if (!spec) {
                f.LogError("Cant find itemspec type" + std::to_string(static_cast<int>(type)));
                // This moves on to the next row, not the next turn, so the following item stands
                // in for one without a spec.
                continue;
            }
            if (SpawnDynamicItem(f, position, *spec)) dropped += 1;
            break;
        }
    }
    box.Fields.itemDrops = static_cast<uint8_t>(dropped);
    box.Fields.isDestroy = true;
    box.Fields.currentTimeDelay = kRemovalDelay;
    Svc(f).EventDestroyBox(f, RefTo(box));
    box.EntityHealthComponent.CanTakeDamage = false;
}

void BigBoxItemData::OnDestroyBoxItem(Frame& f, BoxItem& box) const {
    SurvivalGameController& sc = f.Global().SurvivalGameController;
    // The controller is updated and the box's index read before the shared routine runs, because
    // that may destroy the box.
    sc.HasBigBoxInMap = false;
    if (const BaseZone* zone = FirstZone(f)) {
        const FP r = zone->Fields.radius;
        if (FPVector2::DistanceSquared(box.Transform2D.Position, zone->Transform2D.Position) <= r * r) {
            sc.BigBoxAvaiable.Set(box.Fields.BigBoxIndex);
        }
    }
    BoxItemDataBase::OnDestroyBoxItem(f, box);
}

}  // namespace Lockstep
