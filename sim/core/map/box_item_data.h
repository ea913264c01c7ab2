// The breakable crates of the survival modes. A normal box stands from the
// start; a big box appears later inside the circle and becomes hittable after
// its delay. A broken box rolls how many drops it gives; each is an item from
// its weighted table or, once per box at most, a bomb.
#pragma once

#include "platform/base/fields.h"
#include "sim/core/frame/assets/map_data.h"

namespace Lockstep {

class BoxItemDataBase : public BoxItemData {
public:
    void OnDestroyBoxItem(Frame& frame, BoxItem& box) const override;
    // Within the first zone's radius plus 5; false without a zone.
    static bool CheckCanSpawnItem(Frame& frame, FPVector2 position);
};
BOOST_DESCRIBE_STRUCT(BoxItemDataBase, (BoxItemData), ())

class NormalBoxItemData : public BoxItemDataBase {
public:
    void OnInit(Frame& frame, BoxItem& box, const Spawner& spawner) const override;
};
BOOST_DESCRIBE_STRUCT(NormalBoxItemData, (BoxItemDataBase), ())

class BigBoxItemData : public BoxItemDataBase {
public:
    FP bigBoxDelayTime = FP::FromInt(5);

    void OnInit(Frame& frame, BoxItem& box, const Spawner& spawner) const override;
    // Gives the spawner back when the box stood inside the circle.
    void OnDestroyBoxItem(Frame& frame, BoxItem& box) const override;
};
BOOST_DESCRIBE_STRUCT(BigBoxItemData, (BoxItemDataBase), (bigBoxDelayTime))

}  // namespace Lockstep
