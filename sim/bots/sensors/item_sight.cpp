/*
 * Scans the frame's items for one bot and leaves the nearest of each wanted kind in the brain's
 * focus fields. Both sights walk the items with ForEachItem and keep a running nearest in a Pick,
 * comparing squared distances. The star sight reads the items without changing them, while the
 * survival sight also writes a mark on those outside the zone, and later scans by other bots then
 * skip them.
 */
#include "sim/bots/sensors/item_sight.h"

#include "sim/bots/brain/tactical_queries.h"
#include "sim/core/frame/assets/item_data.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {
namespace {

// distance means nothing until has is true, which is why Offer tests has first.
struct Pick {
    EntityRef ref = EntityRef::None;
    FP distance;
    bool has = false;

    // orEqual: an equally near later item replaces the pick.
    void Offer(EntityRef candidate, FP d, bool orEqual) {
        if (!has || d < distance || (orEqual && d == distance)) {
            ref = candidate;
            distance = d;
            has = true;
        }
    }
};

// Base items come before base item dynamics, so on a tie with orEqual a dynamic one replaces a
// base item, and without it the base item stays.
template <typename Visit>
void ForEachItem(Frame& frame, Visit&& visit) {
    for (auto it = frame.GetAllBaseItems(false); it.Next();) visit(*it.Current);
    for (auto it = frame.GetAllBaseItemDynamics(false); it.Next();) visit(*it.Current);
}

}  // namespace

void QBotSightItemMapStar::OnUpdateSight(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    Pick exp, star, health;
    ForEachItem(frame, [&](auto& item) {
        const ItemInfo& info = item.ItemInfo;
        if (info.isDestroy || !info.canTakeItem) return;
        const ItemSpec* spec = frame.FindAsset(info._itemSpec);
        if (!spec) return;
        const FP d = FPVector2::DistanceSquared(item.Transform2D.Position, hero.Transform2D.Position);
        switch (spec->ItemType) {
            case ItemType::EXP:
                exp.Offer(item.EntityRef(), d, true);
                break;
            case ItemType::NORMAL_STAR:
            case ItemType::CROW:
                star.Offer(item.EntityRef(), d, true);
                break;
            case ItemType::NORMAL_HP:
                health.Offer(item.EntityRef(), d, true);
                break;
            default:
                break;
        }
    });
    // A kind with no candidate writes None here, so an old focus does not outlive its item.
    brain.Fields.expFocus = exp.ref;
    brain.Fields.starFocus = star.ref;
    brain.Fields.miniHPFocus = health.ref;
}

void QBotSightItemMapSurvival::OnUpdateSight(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    FPVector2 centre{};
    // Squared, like the distances it is compared with: an item 6 from the centre gives 36, above
    // 25, and is marked.
    FP limit = FP::FromInt(25);
    if (auto zones = frame.GetAllBaseZones(false); zones.Next()) {
        centre = zones.Current->Transform2D.Position;
        limit = zones.Current->Fields.radius * zones.Current->Fields.radius;
    }
    const FPVector2 at = hero.Transform2D.Position;

    Pick box;
    FPVector2 boxPosition{};
    for (auto it = frame.GetAllBoxItems(false); it.Next();) {
        BoxItem& candidate = *it.Current;
        if (candidate.Fields.isDestroy || candidate.Fields.WasMarkedCantLoop) continue;
        if (FPVector2::DistanceSquared(candidate.Transform2D.Position, centre) > limit) {
            candidate.Fields.WasMarkedCantLoop = true;
            continue;
        }
        const bool had = box.has;
        const EntityRef before = box.ref;
        box.Offer(candidate.EntityRef(), FPVector2::DistanceSquared(candidate.Transform2D.Position, at), false);
        // Offer does not report whether it took the candidate, so a changed ref shows it. The
        // position is kept for the ray cast after the loop.
        if (!had || box.ref != before) boxPosition = candidate.Transform2D.Position;
    }
    // With no box, or when CanSetNewFocus refuses, both the old focus and its blocked flag stay as
    // they were.
    if (box.has && CanSetNewFocus(frame, brain.Fields.boxFocus, box.ref)) {
        brain.Fields.boxFocus = box.ref;
        brain.Fields.isBoxWasBlocked = !CheckRaycastToTarget(frame, hero, boxPosition, !brain.Fields.IsProjectileAttack,
                                                             brain.Fields.WPRange, SkillType::WEAPON_SKILL);
    }

    Pick upgrade, health;
    ForEachItem(frame, [&](auto& item) {
        ItemInfo& info = item.ItemInfo;
        if (info.isDestroy || info.WasMarkedCantLoop) return;
        if (FPVector2::DistanceSquared(item.Transform2D.Position, centre) > limit) {
            // Marking comes before the asset lookup, so an item without a spec is marked too.
            info.WasMarkedCantLoop = true;
            return;
        }
        const ItemSpec* spec = frame.FindAsset(info._itemSpec);
        if (!spec) return;
        const FP d = FPVector2::DistanceSquared(item.Transform2D.Position, at);
        switch (spec->ItemType) {
            case ItemType::NORMAL_HP:
                health.Offer(item.EntityRef(), d, true);
                break;
            case ItemType::INCREASE_MAX_HP_ITEM:
            case ItemType::INCREASE_DMG_ITEM:
            case ItemType::INCREASE_ATK_SPEED_ITEM:
            case ItemType::BONUS_SKILL_UPGRADE:
                upgrade.Offer(item.EntityRef(), d, false);
                break;
            default:
                break;
        }
    });
    // In survival the star field holds the nearest upgrade, or None when there is none.
    brain.Fields.starFocus = upgrade.ref;
    brain.Fields.miniHPFocus = health.ref;
}

}  // namespace Lockstep
