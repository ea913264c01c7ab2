// The kinds of pick-up: experience, stars, the super star and health; the king
// mode's crowns; the survival boosts. A pick-up acts once: when two heroes
// touch it in one tick, the first (in the item system's order) takes it and the
// second finds it already gone.
#pragma once

#include "platform/base/fields.h"
#include "sim/core/frame/assets/item_data.h"

namespace Lockstep {

class CommomItemSpec : public ItemSpec {
public:
    void OnInit(Frame& frame, Entity& item) const override;
    void OnHeroCollectItem(Frame& frame, ItemInfo& itemInfo, Hero& hero, EntityRef itemRef) const override;
};
BOOST_DESCRIBE_STRUCT(CommomItemSpec, (ItemSpec), ())

class CrownItemSpec : public ItemSpec {
public:
    void OnInit(Frame& frame, Entity& item) const override;
    void OnHeroCollectItem(Frame& frame, ItemInfo& itemInfo, Hero& hero, EntityRef itemRef) const override;
};
BOOST_DESCRIBE_STRUCT(CrownItemSpec, (ItemSpec), ())

class BoostItemSpec : public ItemSpec {
public:
    FP bonus_Value;

    // Also counts the boost among the items lying in the map.
    void OnInit(Frame& frame, Entity& item) const override;
    void OnHeroCollectItem(Frame& frame, ItemInfo& itemInfo, Hero& hero, EntityRef itemRef) const override;

private:
    void ApplyBoost(Frame& frame, Hero& hero) const;
};
BOOST_DESCRIBE_STRUCT(BoostItemSpec, (ItemSpec), (bonus_Value))

// The collection every kind ends with: the event, then hidden until its respawn time.
void CollectItemTail(Frame& frame, const ItemSpec& spec, ItemInfo& itemInfo, Hero& hero, EntityRef itemRef);
// Points a collecting bot at the nearest takeable item of the same kind.
void UpdateNextFocusItem(Frame& frame, Hero& hero, ItemType type);

}  // namespace Lockstep
