// The spec of a pick-up item and the rows of a box's drop tables.
#pragma once

#include <string>

#include "platform/base/fields.h"
#include "sim/core/frame/assets/data_asset.h"
#include "sim/core/frame/assets/shape_config.h"
#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Lockstep {

class Frame;
struct Entity;
struct Hero;
struct ItemInfo;

class ItemSpec : public DataAsset {
public:
    std::string prefabName;
    Lockstep::ItemType ItemType = ItemType::EXP;
    DynamicShapeConfig ShapeConfig;  // its circle radius is a dynamic item's pick-up radius
    FP delayStartTime;
    FP timeRepsawn;
    bool isDestroyAfterCollect = false;

    // Set-up of a newly placed item; the item rules give the kinds their behaviour.
    virtual void OnInit(Frame& frame, Entity& item) const = 0;
    // A hero touches the item; the kind decides what it gets and what a second collector gets.
    virtual void OnHeroCollectItem(Frame& frame, ItemInfo& itemInfo, Hero& hero, EntityRef item) const = 0;
};
BOOST_DESCRIBE_STRUCT(ItemSpec, (),
                      (prefabName, ItemType, ShapeConfig, delayStartTime, timeRepsawn, isDestroyAfterCollect))
using ItemSpecLink = AssetLink<ItemSpec>;

struct ItemsDropInBox {
    ItemType itemSpec = ItemType::EXP;
    int32_t percentDrop = 0;
};
BOOST_DESCRIBE_STRUCT(ItemsDropInBox, (), (itemSpec, percentDrop))

struct ItemsCountWillDrop {
    int32_t count = 0;
    int32_t percentDrop = 0;
};
BOOST_DESCRIBE_STRUCT(ItemsCountWillDrop, (), (count, percentDrop))

}  // namespace Lockstep
