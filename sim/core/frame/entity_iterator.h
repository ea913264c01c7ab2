// Walks the live slots of one pool in index order. A plain value: entities
// created during the walk in a later slot are visited, and entities destroyed
// before the walk reaches them are skipped.
#pragma once

#include "sim/core/frame/records/entity_types.h"

namespace Lockstep {

template <typename T>
struct EntityIterator {
    int32_t _index = -1;
    int32_t _filter = EntityFlags::LiveMask;  // 3, or 7 to skip culled entities
    T* _ptr = nullptr;
    T* Current = nullptr;

    bool Next() {
        while (_index < T::MAX_COUNT) {
            ++_index;
            if (_index < T::MAX_COUNT && (_ptr[_index]._entity._flags & _filter) == EntityFlags::Active) {
                Current = &_ptr[_index];
                return true;
            }
        }
        Current = nullptr;
        return false;
    }
};

struct BaseZone;
struct Bullet;
struct EnvirObject;
struct Hero;
struct BaseItem;
struct BaseItemDynamic;
struct Skill;
struct SkillPiece;
struct QHeroBrain;
struct BoomEntity;
struct BoxItem;

using BaseZoneIterator = EntityIterator<BaseZone>;
using BulletIterator = EntityIterator<Bullet>;
using EnvirObjectIterator = EntityIterator<EnvirObject>;
using HeroIterator = EntityIterator<Hero>;
using BaseItemIterator = EntityIterator<BaseItem>;
using BaseItemDynamicIterator = EntityIterator<BaseItemDynamic>;
using SkillIterator = EntityIterator<Skill>;
using SkillPieceIterator = EntityIterator<SkillPiece>;
using QHeroBrainIterator = EntityIterator<QHeroBrain>;
using BoomEntityIterator = EntityIterator<BoomEntity>;
using BoxItemIterator = EntityIterator<BoxItem>;

}  // namespace Lockstep
