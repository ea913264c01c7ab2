/*
 * Keeps the pooled match state in step with the tick: the destroy queue is emptied and slots are
 * culled before the systems run, and destroyed entities are freed afterwards. An entity's life is
 * carried by its header's flags and version. Destroying sets a flag and queues a reference;
 * FreeSlot later wipes the slot and raises the version, so old references stop matching. The
 * filter walks hand out pointers straight into the pools, so they name the same entity only until
 * its slot is freed.
 */
#include "sim/core/frame/frame.h"

#include <fmt/format.h>

#include <cstring>

#include "platform/lockstep/events/event_base.h"
#include "sim/core/frame/assets/map_data.h"

namespace Lockstep {
namespace {

// Zero-fills a record, padding included, so that raw checksums of equal
// records agree.
template <typename R>
std::unique_ptr<R> ZeroRecord() {
    auto record = std::make_unique<R>();
    std::memset(static_cast<void*>(record.get()), 0, sizeof(R));
    return record;
}

// Frames without player data share one empty map, so playerData_ is not null and lookups need no
// check.
const std::shared_ptr<const std::map<int32_t, RuntimePlayerData>>& EmptyPlayerData() {
    static const auto empty = std::make_shared<const std::map<int32_t, RuntimePlayerData>>();
    return empty;
}

}  // namespace

// bodies_ and agents_ are built on the entity record itself, so entities_ has to be declared
// before them and the record must keep its address for the frame's life.
Frame::Frame(const FrameContext& context)
    : FrameBase(context),
      globals_(ZeroRecord<_globals_>()),
      entities_(ZeroRecord<_entities_>()),
      log_(&DefaultSimLog()),
      bodies_(*entities_),
      agents_(*entities_),
      playerData_(EmptyPlayerData()) {}

Frame::Frame(const FrameContext& context, const FrameSetup& setup) : Frame(context) {
    runtimeConfig_ = setup.runtimeConfig;
    hooks_ = setup.hooks;
    combatLinks_ = setup.combatLinks;
    modeServices_ = setup.modeServices;
    // A setup without a log leaves the default one in place, which is why log_ is used elsewhere
    // without a null check.
    if (setup.log) log_ = setup.log;
    manifoldFilter_ = setup.manifoldFilter;
    crossPlatformChecksum_ = setup.crossPlatformChecksum;
    destroy_.reserve(1024);

#define LOCKSTEP_STAMP(T)                                            \
    for (int32_t i = 0; i < T::MAX_COUNT; ++i) {                     \
        entities_->T##_[i]._entity._ref = EntityRef{i, 1, T::kType}; \
    }
    // Slots start at version 1 with no flags, and the first Create raises that to 2. A zero-filled
    // reference therefore does not match the first entity in slot 0.
    LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_STAMP)
#undef LOCKSTEP_STAMP

    if (runtimeConfig_) {
        globals_->RngSession = RNGSession(static_cast<uint32_t>(runtimeConfig_->Seed));
        // Resolving the map takes an asset database; without one the reference stays zero-filled.
        if (Assets() && !runtimeConfig_->Map.IsNone()) {
            globals_->Map = RefOf(runtimeConfig_->Map.Instance(*Assets()));
        }
    }
    globals_->DeltaTime = context.DeltaTime;
    globals_->Systems = setup.startEnabledSystems;
    globals_->PhysicsSettings = setup.physicsSettings;
}

Frame::~Frame() = default;

const MapAsset* Frame::Map() const { return FindAsset(globals_->Map); }

Entity* Frame::SlotHeader(EntityTypes type, int32_t index) {
    // The type is checked before PoolCapacity is asked. An unknown type gives null, while a bad
    // index throws.
    if (!IsEntityType(static_cast<int32_t>(type))) return nullptr;
    if (index < 0 || index >= PoolCapacity(type)) {
        throw std::out_of_range(fmt::format("entity index {} outside the {} pool", index, EntityTypeName(type)));
    }
    switch (type) {
#define LOCKSTEP_SLOT(T) \
    case EntityTypes::T: \
        return &entities_->T##_[index]._entity;
        LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_SLOT)
#undef LOCKSTEP_SLOT
        case EntityTypes::None:
            break;
    }
    return nullptr;
}

Entity* Frame::GetEntity(EntityRef ref) {
    switch (ref._type) {
// Get<T> checks range, liveness and version. The cast of its result relies on _entity lying at the
// start of the record.
#define LOCKSTEP_GET(T)  \
    case EntityTypes::T: \
        return reinterpret_cast<Entity*>(Get<T>(RefCast<T::Ref>(ref)));
        LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_GET)
#undef LOCKSTEP_GET
        case EntityTypes::None:
            break;
    }
    return nullptr;
}

void Frame::ReportPoolDry(std::string_view pool) const { log_->PoolDry(pool, Number()); }

void Frame::DestroyEntity(Entity* entity) {
    if (!entity) {
        LogError("can't destroy null pointer");
        return;
    }
    if (!entity->IsLive()) return;
    entity->_flags |= EntityFlags::DestroyPending;
    destroy_.push_back(entity->_ref);
}

// Bypasses the queue, so the destroy hook sees the entity without DestroyPending set.
void Frame::FreeNow(Entity* entity) {
    if (!entity || !entity->IsLive()) return;
    FreeSlot(entity->_ref);
}

void Frame::FreeSlot(const EntityRef& ref) {
    Entity* header = SlotHeader(ref._type, ref._index);
    // Zero flags mean the slot is free already: no hook runs and the version stays put.
    if (!header || header->_flags == 0) return;
    // The hook runs before the wipe so that it can still read the entity's components. The flags
    // are still set too, so a Create inside the hook cannot claim this slot.
    if (hooks_) hooks_->OnEntityDestroy(*this, *header);
    switch (ref._type) {
// Wipes only what follows the header, which keeps index, type and version. Create does not clear a
// slot, so it relies on this to hand out a blank one.
#define LOCKSTEP_RESET(T)                                                                                      \
    case EntityTypes::T:                                                                                       \
        std::memset(reinterpret_cast<unsigned char*>(header) + sizeof(Entity), 0, sizeof(T) - sizeof(Entity)); \
        break;
        LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_RESET)
#undef LOCKSTEP_RESET
        case EntityTypes::None:
            break;
    }
    header->_flags = 0;
    // Example: a slot stamped 1 is live at 2, free at 3 and live again at 4, so a reference taken
    // at 2 fails the version test in Get.
    header->_ref._version += 1;
}

void Frame::PreSimulatePrepare() {
    destroy_.clear();
    if (Context().Prediction.Active && !IsVerified()) Cull();
}

void Frame::Cull() {
    const PredictionArea& area = Context().Prediction;
    auto cull = [&](auto& pool) {
        for (auto& slot : pool) {
            Entity& e = slot._entity;
            // Inactive and NotCullable slots are passed over with their Culled flag unchanged.
            if ((e._flags & EntityFlags::Active) == 0 || (e._flags & EntityFlags::NotCullable) != 0) continue;
            if (area.Excludes(slot.Transform2D.Position)) {
                e._flags |= EntityFlags::Culled;
            } else {
                // Clearing the flag brings an entity that is back inside the area into the
                // excludeCulled walks again.
                e._flags &= ~EntityFlags::Culled;
            }
        }
    };
    // The QHeroBrain and QGoapActionEntity pools are not walked, so their slots are never marked
    // here.
    cull(entities_->BaseZone_);
    cull(entities_->Bullet_);
    cull(entities_->EnvirObject_);
    cull(entities_->Hero_);
    cull(entities_->BaseItem_);
    cull(entities_->BaseItemDynamic_);
    cull(entities_->Skill_);
    cull(entities_->SkillPiece_);
    cull(entities_->BoomEntity_);
    cull(entities_->BoxItem_);
}

void Frame::PostSimulateCleanup() {
    // A destroy hook may destroy more entities; they join the queue and are freed too.
    for (size_t i = 0; i < destroy_.size(); ++i) {
        // Copied, not referenced: a hook run by FreeSlot may push to destroy_ and move its
        // storage. The loop goes by index for the same reason.
        const EntityRef ref = destroy_[i];
        FreeSlot(ref);
    }
    destroy_.clear();
}

Input& Frame::GetPlayerInput(int32_t player) {
    if (player < 0 || player >= _globals_::inputSize) throw std::out_of_range("player");
    return globals_->input_[player];
}

void Frame::SetPlayerInput(int32_t player, const Input& input) {
    Input& slot = GetPlayerInput(player);
    // Field by field, so padding in the source stays out of the record and cannot upset raw
    // checksums.
    slot.angleToMove = input.angleToMove;
    slot.buttonType = input.buttonType;
    slot.positionFire = input.positionFire;
}

// The pointer leads into the current map, which StorePlayerData and CopyFrom may replace, so it
// should not be kept past either.
const RuntimePlayerData* Frame::GetPlayerData(int32_t player) const {
    const auto it = playerData_->find(player);
    return it == playerData_->end() ? nullptr : &it->second;
}

void Frame::ApplyInputRecord(int player, std::span<const uint8_t> record) {
    // An empty record stores this blank input, so the previous tick's input does not linger in the
    // slot.
    Input input{};
    if (!record.empty()) {
        BitStream in(record);
        input = Input::Read(in);
        if (!in.AtEnd()) throw StreamError(fmt::format("input record of {} bytes, expected 11", record.size()));
    }
    SetPlayerInput(player, input);
}

void Frame::UpdatePlayerData() {
    std::vector<PlayerDataArrival> arrivals;
    for (int32_t p = 0; p < PlayerCount(); ++p) {
        // The qualified call reads the runner's data; the plain name would find the entry already
        // stored in this frame.
        const std::span<const uint8_t> data = FrameBase::GetPlayerData(p);
        if (!data.empty()) arrivals.push_back({p, data, GetPlayerInputFlags(p)});
    }
    StorePlayerData(arrivals);
}

void Frame::RunSystems() {
    if (hooks_) hooks_->RunSystems(*this);
}

void Frame::AddEvent(EventBase* event) {
    if (!event) return;
    // The newest event comes first: adding A and then B gives the chain B, A.
    event->Tail = events_;
    events_ = event;
}

void Frame::Reset() {
    EventBase* event = events_;
    // The head is detached before the walk, so a release that throws cannot leave the frame
    // pointing at released events.
    events_ = nullptr;
    try {
        while (event) {
            // Tail is read first because the event may be gone once it is released.
            EventBase* next = event->Tail;
            event->Release();
            event = next;
        }
    } catch (const std::exception& e) {
        LogError(fmt::format("releasing the tick's events failed: {}", e.what()));
    }
}

void Frame::StorePlayerData(std::span<const PlayerDataArrival> arrivals) {
    std::vector<int32_t> stored;
    // Copy on write: other frames may share the current map, so it is cloned at the first valid
    // entry and left alone if there is none.
    std::shared_ptr<std::map<int32_t, RuntimePlayerData>> updated;
    for (int32_t p = 0; p < PlayerCount(); ++p) {
        const PlayerDataArrival* arrival = nullptr;
        // The first arrival for a slot wins; later ones for the same slot are not looked at.
        for (const auto& a : arrivals) {
            if (a.player == p) {
                arrival = &a;
                break;
            }
        }
        if (!arrival || arrival->data.empty() || HasFlag(arrival->inputFlags, InputFlags::Command)) continue;
        const auto& bytes = arrival->data;
        // This check also keeps the size() - 4 below from wrapping around.
        if (bytes.size() < 4) {
            LogError(
                fmt::format("player {} sent {} bytes of data, too short for an actor id; ignored", p, bytes.size()));
            continue;
        }
        RuntimePlayerData entry;
        try {
            entry.Player = RuntimePlayer::FromByteArray(bytes);
        } catch (const std::exception& e) {
            LogError(fmt::format("player {} sent data that does not decode ({}); ignored", p, e.what()));
            // The entry is still local here, so the player's earlier data survives a failed
            // decode.
            continue;
        }
        const size_t at = bytes.size() - 4;
        // Example: final bytes 2A 01 00 00 give 42 + 1 * 256 = 298.
        entry.ActorId = static_cast<int32_t>(uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 |
                                             uint32_t{bytes[at + 2]} << 16 | uint32_t{bytes[at + 3]} << 24);
        entry.Data.assign(bytes.begin(), bytes.end());
        if (!updated) updated = std::make_shared<std::map<int32_t, RuntimePlayerData>>(*playerData_);
        (*updated)[p] = std::move(entry);
        stored.push_back(p);
    }
    if (updated) playerData_ = std::move(updated);
    // Hooks run after the swap, so GetPlayerData already returns the new entry to them.
    if (hooks_) {
        for (int32_t p : stored) hooks_->OnPlayerDataSet(*this, p);
    }
}

void Frame::CopyFrom(const FrameBase& base) {
    const auto* otherFrame = dynamic_cast<const Frame*>(&base);
    if (!otherFrame) throw std::invalid_argument("a frame can only copy another frame of this game");
    const Frame& other = *otherFrame;
    // memcpy must not be given overlapping ranges, so a self-copy stops here.
    if (&other == this) return;
    playerData_ = other.playerData_;
    // Copying in place keeps bodies_ and agents_ valid. The event chain, destroy queue, hooks and
    // log remain this frame's own.
    std::memcpy(static_cast<void*>(globals_.get()), other.globals_.get(), sizeof(_globals_));
    std::memcpy(static_cast<void*>(entities_.get()), other.entities_.get(), sizeof(_entities_));
}

std::vector<EntityFilter> Frame::GetAllEntitiesUnsafe() {
    std::vector<EntityFilter> all;
    all.reserve(kTotalEntitySlots);
#define LOCKSTEP_ALL(T) \
    for (auto& slot : entities_->T##_) all.push_back({&slot._entity});
    LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_ALL)
#undef LOCKSTEP_ALL
    return all;
}

namespace {

bool Visible(const Entity& e, bool excludeCulled) { return e.IsLive() && !(excludeCulled && e.IsCulled()); }

}  // namespace

Frame::HeroFilters Frame::GetAllEntityAttrEffects(bool excludeCulled) {
    HeroFilters out;
    for (auto& hero : entities_->Hero_) {
        if (Visible(hero._entity, excludeCulled)) out.push_back({&hero._entity, &hero.EntityAttrEffects});
    }
    return out;
}

Frame::HealthFilters Frame::GetAllEntityHealthComponents(bool excludeCulled) {
    HealthFilters out;
    auto add = [&](auto& pool) {
        for (auto& slot : pool) {
            if (Visible(slot._entity, excludeCulled)) out.push_back({&slot._entity, &slot.EntityHealthComponent});
        }
    };
    // The order of these calls is the order of the results. Another pool here needs its MAX_COUNT
    // added to HealthFilters, or push_back can throw.
    add(entities_->Hero_);
    add(entities_->BoomEntity_);
    add(entities_->BoxItem_);
    return out;
}

Frame::ItemFilters Frame::GetAllItemInfos(bool excludeCulled) {
    ItemFilters out;
    auto add = [&](auto& pool) {
        for (auto& slot : pool) {
            if (Visible(slot._entity, excludeCulled)) out.push_back({&slot._entity, &slot.ItemInfo});
        }
    };
    add(entities_->BaseItem_);
    add(entities_->BaseItemDynamic_);
    return out;
}

Frame::PrefabFilters Frame::GetAllPrefabs(bool excludeCulled) {
    PrefabFilters out;
    auto add = [&](auto& pool) {
        for (auto& slot : pool) {
            if (Visible(slot._entity, excludeCulled)) out.push_back({&slot._entity, &slot.Prefab});
        }
    };
    // The same ten pools as in Cull; PrefabFilters sums their capacities.
    add(entities_->BaseZone_);
    add(entities_->Bullet_);
    add(entities_->EnvirObject_);
    add(entities_->Hero_);
    add(entities_->BaseItem_);
    add(entities_->BaseItemDynamic_);
    add(entities_->Skill_);
    add(entities_->SkillPiece_);
    add(entities_->BoomEntity_);
    add(entities_->BoxItem_);
    return out;
}

Frame::SkillButtonFilters Frame::GetAllSkillButtonControllers(bool excludeCulled) {
    SkillButtonFilters out;
    for (auto& hero : entities_->Hero_) {
        if (Visible(hero._entity, excludeCulled)) out.push_back({&hero._entity, &hero.SkillButtonController});
    }
    return out;
}

}  // namespace Lockstep
