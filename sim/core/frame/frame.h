// One tick of match state. Everything the simulation knows lives in two plain
// zero-filled records owned by the frame: the globals and the entity pools (2,135
// slots in twelve fixed pools). Creating an entity claims a free slot; destroying
// one stops it resolving at once and frees it after the tick. Copying a frame
// copies the records byte for byte; a snapshot from a peer is validated whole
// before it replaces anything. Systems keep references, never pointers, across ticks.
#pragma once

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/lockstep/runner/frame_base.h"
#include "platform/lockstep/runner/snapshot.h"
#include "sim/core/frame/assets/data_asset.h"
#include "sim/core/frame/collision_info.h"
#include "sim/core/frame/config/runtime_config.h"
#include "sim/core/frame/entities/entity_record.h"
#include "sim/core/frame/entity_iterator.h"
#include "sim/core/frame/filter_list.h"
#include "sim/core/frame/frame_bodies.h"
#include "sim/core/frame/frame_hooks.h"
#include "sim/core/frame/globals/globals.h"

namespace Lockstep {

class CombatLinks;
CombatLinks& NoCombatLinks();
class ModeServices;

// Data a player sent into the running match, kept by player slot.
struct RuntimePlayerData {
    int32_t ActorId = 0;  // the last four bytes of the data, little-endian
    std::vector<uint8_t> Data;
    RuntimePlayer Player;
};

// What a player sent for this tick, as the runner hands it over.
struct PlayerDataArrival {
    int32_t player = 0;
    std::span<const uint8_t> data;
    InputFlags inputFlags = InputFlags::None;
};

// What a match's frames share beside the runner's context: the decoded
// runtime configuration, the hooks (signals and the system list), the log and
// how the frame starts. Owned by the match; it outlives every frame.
struct FrameSetup {
    const Lockstep::RuntimeConfig* runtimeConfig = nullptr;
    FrameHooks* hooks = nullptr;
    // Where the hero rules reach weapons, skills, bots and the client events.
    CombatLinks* combatLinks = nullptr;
    SimLog* log = nullptr;
    // The first system of the list that filters contacts, if any.
    Lockstep::EntityManifoldFilter* manifoldFilter = nullptr;
    BitSet256 startEnabledSystems{};  // bit i for each system i that starts enabled
    Lockstep::PhysicsSettings physicsSettings{};
    bool crossPlatformChecksum = false;
    // What the mode rules call on heroes, the controller, events and signals.
    ModeServices* modeServices = nullptr;
};

struct EntityFilter {
    Lockstep::Entity* Entity;
};
struct PrefabFilter {
    Lockstep::Entity* Entity;
    Lockstep::Prefab* Prefab;
};
struct EntityHealthComponentFilter {
    Lockstep::Entity* Entity;
    Lockstep::EntityHealthComponent* EntityHealthComponent;
};
struct ItemInfoFilter {
    Lockstep::Entity* Entity;
    Lockstep::ItemInfo* ItemInfo;
};
struct EntityAttrEffectsFilter {
    Lockstep::Entity* Entity;
    Lockstep::EntityAttrEffects* EntityAttrEffects;
};
struct SkillButtonControllerFilter {
    Lockstep::Entity* Entity;
    Lockstep::SkillButtonController* SkillButtonController;
};

class Frame final : public FrameBase {
public:
    // A bare frame: both records zero-filled, every slot reads index 0, version
    // 0 and type 0 until CopyFrom or Deserialize fills it. The context's assets
    // resolve and check the asset ids of a snapshot.
    explicit Frame(const FrameContext& context);
    // A frame ready for the first tick: slots stamped, globals set up from the
    // context (tick length, assets) and the setup (seed, map, systems).
    Frame(const FrameContext& context, const FrameSetup& setup);
    ~Frame() override;

    // --- Entities ----------------------------------------------------------

    // The first free slot of T's pool, now live, or null when all are in use
    // (reported to the log as a pool that ran dry).
    template <typename T>
    // `reportDry` false where a full pool is the rule's own limit, not a fault.
    T* Create(bool reportDry = true);
    // The live T the reference names, or null. An index outside the pool is an
    // std::out_of_range error (only a corrupted reference carries one).
    template <typename T>
    T* Get(typename T::Ref ref);
    // Marks the entity for freeing after the tick; nothing for null, a free or
    // an already pending entity.
    template <typename T>
    void Destroy(T* entity);
    template <typename T>
    void Destroy(typename T::Ref ref) {
        Destroy<T>(Get<T>(ref));
    }
    template <typename T>
    EntityIterator<T> GetAll(bool excludeCulled) {
        EntityIterator<T> it;
        it._filter = excludeCulled ? EntityFlags::LiveMask | EntityFlags::Culled : EntityFlags::LiveMask;
        it._ptr = entities_->Pool<T>();
        return it;
    }

#define LOCKSTEP_ENTITY_OPS(T, Plural)            \
    T* Create##T() { return Create<T>(); }        \
    T* Get##T(T::Ref ref) { return Get<T>(ref); } \
    EntityIterator<T> GetAll##Plural(bool excludeCulled) { return GetAll<T>(excludeCulled); }
    LOCKSTEP_ENTITY_OPS(BaseZone, BaseZones)
    LOCKSTEP_ENTITY_OPS(Bullet, Bullets)
    LOCKSTEP_ENTITY_OPS(EnvirObject, EnvirObjects)
    LOCKSTEP_ENTITY_OPS(Hero, Heroes)
    LOCKSTEP_ENTITY_OPS(BaseItem, BaseItems)
    LOCKSTEP_ENTITY_OPS(BaseItemDynamic, BaseItemDynamics)
    LOCKSTEP_ENTITY_OPS(Skill, Skills)
    LOCKSTEP_ENTITY_OPS(SkillPiece, SkillPieces)
    LOCKSTEP_ENTITY_OPS(QHeroBrain, QHeroBrains)
    LOCKSTEP_ENTITY_OPS(BoomEntity, BoomEntities)
    LOCKSTEP_ENTITY_OPS(BoxItem, BoxItems)
#undef LOCKSTEP_ENTITY_OPS
    QGoapActionEntity* CreateQGoapActionEntity() { return Create<QGoapActionEntity>(); }
    QGoapActionEntity* GetQGoapActionEntity(EntityRefQGoapActionEntity ref) { return Get<QGoapActionEntity>(ref); }

    void DestroyBullet(Bullet* e) { Destroy(e); }
    void DestroySkill(Skill* e) { Destroy(e); }
    void DestroySkill(EntityRefSkill ref) { Destroy<Skill>(ref); }
    void DestroySkillPiece(SkillPiece* e) { Destroy(e); }
    void DestroyQGoapActionEntity(QGoapActionEntity* e) { Destroy(e); }
    void DestroyQGoapActionEntity(EntityRefQGoapActionEntity ref) { Destroy<QGoapActionEntity>(ref); }
    void DestroyQHeroBrain(QHeroBrain* e) { Destroy(e); }
    void DestroyQHeroBrain(EntityRefQHeroBrain ref) { Destroy<QHeroBrain>(ref); }
    void DestroyBoomEntity(BoomEntity* e) { Destroy(e); }
    void DestroyBoxItem(BoxItem* e) { Destroy(e); }

    // The live entity of any type, or null (also for type 0 and unknown types).
    Entity* GetEntity(EntityRef ref);
    // Marks any entity for freeing; a null pointer is logged.
    void DestroyEntity(Entity* entity);
    // Frees a live entity's slot now, within the tick, so that a full pool can make room; the destroy hooks
    // run as they would after the tick. Nothing for null, a free or an already pending entity.
    void FreeNow(Entity* entity);

    // One entry per slot, in pool order, whatever the slot's state.
    std::vector<EntityFilter> GetAllEntitiesUnsafe();
    // Live slots in pool order (not culled when asked), of the types that carry the part.
    using HeroFilters = FilterList<EntityAttrEffectsFilter, Hero::MAX_COUNT>;
    using HealthFilters =
        FilterList<EntityHealthComponentFilter, Hero::MAX_COUNT + BoomEntity::MAX_COUNT + BoxItem::MAX_COUNT>;
    using ItemFilters = FilterList<ItemInfoFilter, BaseItem::MAX_COUNT + BaseItemDynamic::MAX_COUNT>;
    using PrefabFilters =
        FilterList<PrefabFilter, BaseZone::MAX_COUNT + Bullet::MAX_COUNT + EnvirObject::MAX_COUNT + Hero::MAX_COUNT +
                                     BaseItem::MAX_COUNT + BaseItemDynamic::MAX_COUNT + Skill::MAX_COUNT +
                                     SkillPiece::MAX_COUNT + BoomEntity::MAX_COUNT + BoxItem::MAX_COUNT>;
    using SkillButtonFilters = FilterList<SkillButtonControllerFilter, Hero::MAX_COUNT>;
    HeroFilters GetAllEntityAttrEffects(bool excludeCulled);
    HealthFilters GetAllEntityHealthComponents(bool excludeCulled);
    ItemFilters GetAllItemInfos(bool excludeCulled);
    PrefabFilters GetAllPrefabs(bool excludeCulled);
    SkillButtonFilters GetAllSkillButtonControllers(bool excludeCulled);

    // --- Globals, players and configuration --------------------------------

    _globals_& Global() { return *globals_; }
    const _globals_& Global() const { return *globals_; }
    _entities_& Entities() { return *entities_; }
    const _entities_& Entities() const { return *entities_; }
    RNGSession& RNG() { return globals_->RngSession; }
    FP DeltaTime() const { return globals_->DeltaTime; }
    int32_t SimulationRate() const { return Context().TickRate; }
    const Lockstep::RuntimeConfig* RuntimeConfig() const { return runtimeConfig_; }
    const AssetDatabase* Assets() const { return Context().Assets; }
    const MapAsset* Map() const;

    template <typename T>
    const T* FindAsset(AssetRef<T> ref) const {
        return Assets() ? Assets()->FindById<T>(ref.Id) : nullptr;
    }

    // Input of player slot 0..11; another slot is an std::out_of_range error naming "player".
    Input& GetPlayerInput(int32_t player);
    void SetPlayerInput(int32_t player, const Input& input);

    // The data player slot `player` sent, or null when it sent none.
    const RuntimePlayerData* GetPlayerData(int32_t player) const;
    using FrameBase::GetPlayerData;

    void LogError(std::string_view message) const { log_->Error(message); }
    // A pool had no free slot for what a rule asked (see SimLog::PoolDry).
    void ReportPoolDry(std::string_view pool) const;
    CombatLinks& Combat() const { return combatLinks_ ? *combatLinks_ : NoCombatLinks(); }
    SimLog& Log() const { return *log_; }
    // The match's hooks (its signal dispatcher and system list), or null.
    FrameHooks* Hooks() const { return hooks_; }
    // The match's services for the mode rules, or null in a frame made without them.
    ModeServices* Services() const { return modeServices_; }

    // The contact filter of the physics step: the setup's, else one that keeps every contact.
    Lockstep::EntityManifoldFilter& EntityManifoldFilter() { return manifoldFilter_ ? *manifoldFilter_ : keepAll_; }

    // --- Events --------------------------------------------------------------

    // Pushes an event on the head of the tick's chain (its Tail is the old head).
    void AddEvent(EventBase* event);
    EventBase* EventHead() const override { return events_; }
    // Releases every event of the chain; a release that throws is logged and
    // ends the walk. The chain is empty afterwards in every case.
    void Reset() override;

    // --- Engine hooks --------------------------------------------------------

    // Decodes one player's 11-byte input record into its slot; an empty
    // record is no input. Throws StreamError for any other length.
    void ApplyInputRecord(int player, std::span<const uint8_t> record) override;
    // Empties the destroy queue, then marks culled entities on a predicted frame.
    void PreSimulatePrepare() override;
    // Stores the participant data the runner holds for this tick.
    void UpdatePlayerData() override;
    // Stores the data each player sent and tells the hooks, in slot order.
    // Data flagged as a command is not player data; data too short to carry an
    // actor id, or that does not decode, is logged and ignored.
    void StorePlayerData(std::span<const PlayerDataArrival> arrivals);
    // Runs the mode's system list through the hooks.
    void RunSystems() override;
    // Frees the entities destroyed during the tick, in the order of the
    // destroys (including those destroyed by the destroy hooks themselves).
    void PostSimulateCleanup() override;

    // Takes over the other frame's player data and copies both records.
    // `other` must be a Frame (std::invalid_argument otherwise).
    void CopyFrom(const FrameBase& other) override;

    // The snapshot: three blocks (players, globals, entities), each a 32-bit
    // little-endian length and the bytes.
    std::vector<uint8_t> Serialize() const override;
    std::vector<uint8_t> SerializeRuntimePlayers() const;
    std::vector<uint8_t> SerializeGlobals() const;
    std::vector<uint8_t> SerializeEntities() const;
    // Reads a snapshot. Lengths, counts, slot headers, entity references and
    // asset ids are checked before anything changes: a bad snapshot throws
    // SnapshotError and leaves this frame as it was.
    void Deserialize(std::span<const uint8_t> bytes) override;

    // The CRC-64 of the canonical bytes (frame_checksum.h) when checksums must agree
    // across platforms, else e + 31 * g + 16337 over the CRC-64 of the raw records.
    uint64_t CalculateChecksum() const override;
    uint64_t CalculateRawChecksum() const;

    // The bodies and navigation agents for the physics scene and navigation step.
    FrameBodies& Bodies() { return bodies_; }
    FrameNavAgents& Agents() { return agents_; }

    // Pending destroys of this tick, in order.
    const std::vector<EntityRef>& DestroyQueue() const { return destroy_; }

private:
    Entity* SlotHeader(EntityTypes type, int32_t index);
    void FreeSlot(const EntityRef& ref);
    void Cull();

    std::unique_ptr<_globals_> globals_;
    std::unique_ptr<_entities_> entities_;
    const Lockstep::RuntimeConfig* runtimeConfig_ = nullptr;
    FrameHooks* hooks_ = nullptr;
    CombatLinks* combatLinks_ = nullptr;
    ModeServices* modeServices_ = nullptr;
    SimLog* log_ = nullptr;
    bool crossPlatformChecksum_ = false;
    EventBase* events_ = nullptr;
    std::vector<EntityRef> destroy_;
    FrameBodies bodies_;
    FrameNavAgents agents_;
    Lockstep::EntityManifoldFilter* manifoldFilter_ = nullptr;
    DummyManifoldFilter keepAll_;
    // Never changed in place, so frames copied from one another share it.
    std::shared_ptr<const std::map<int32_t, RuntimePlayerData>> playerData_;
};

// The runner's factory for the frames of one match; `setup` must outlive them.
inline FrameFactory MakeFrameFactory(const FrameSetup& setup) {
    return [&setup](const FrameContext& context) { return std::make_unique<Frame>(context, setup); };
}

template <typename T>
T* Frame::Create(bool reportDry) {
    T* pool = entities_->Pool<T>();
    for (int32_t i = 0; i < T::MAX_COUNT; ++i) {
        Entity& header = pool[i]._entity;
        if (header._flags != 0) continue;
        header._flags = EntityFlags::Active;
        header._ref._version += 1;
        if (hooks_) hooks_->OnEntityCreated(*this, header);
        return &pool[i];
    }
    if (reportDry) ReportPoolDry(EntityTypeName(T::kType));
    return nullptr;
}

template <typename T>
T* Frame::Get(typename T::Ref ref) {
    if (ref._index < 0 || ref._index >= T::MAX_COUNT) {
        throw std::out_of_range("entity reference index " + std::to_string(ref._index) + " outside its pool");
    }
    T& slot = entities_->Pool<T>()[ref._index];
    return slot._entity.IsLive() && slot._entity._ref._version == ref._version ? &slot : nullptr;
}

template <typename T>
void Frame::Destroy(T* entity) {
    if (!entity || !entity->_entity.IsLive()) return;
    entity->_entity._flags |= EntityFlags::DestroyPending;
    destroy_.push_back(entity->_entity._ref);
}

}  // namespace Lockstep
