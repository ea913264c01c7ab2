// The frame's byte form (snapshots for rejoining players, recordings) and its
// checksum. Reading a snapshot goes through SnapshotReader, which checks every
// reference and asset id as it is read, into fresh records; only a snapshot
// that reads whole replaces the frame's state.
#include <fmt/format.h>

#include <algorithm>

#include "platform/lockstep/serial/crc64.h"
#include "sim/core/frame/assets/bot_data.h"
#include "sim/core/frame/assets/bullet_data.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/frame_checksum.h"

namespace Lockstep {
namespace {

constexpr uint32_t kMaxPlayerDataBytes = 4096;

std::vector<uint8_t> RecordBytes(const void* record, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(record);
    return std::vector<uint8_t>(bytes, bytes + size);
}

template <typename R>
std::unique_ptr<R> ZeroRecord() {
    auto record = std::make_unique<R>();
    std::memset(static_cast<void*>(record.get()), 0, sizeof(R));
    return record;
}

// A reading stream for frame records that refuses what a frame could not hold:
// references of unknown types or outside their pool, unknown asset ids.
class SnapshotReader {
public:
    SnapshotReader(BitStream& in, const AssetDatabase* assets) : in_(in), assets_(assets) {}

    bool Reading() const { return true; }
    bool Writing() const { return false; }

    void Serialize(bool& v) { in_.Serialize(v); }
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) void Serialize(T& v) { in_.Serialize(v); }
    template <typename E>
    requires std::is_enum_v<E>
    void Serialize(E& v) { in_.Serialize(v); }
    void Serialize(FP& v) { in_.Serialize(v); }
    void Serialize(FPVector2& v) { in_.Serialize(v); }
    void Serialize(FPVector3& v) { in_.Serialize(v); }

    void Serialize(EntityRef& ref) {
        ref.Serialize(in_);
        const auto type = static_cast<int32_t>(ref._type);
        if (type == 0) return;
        if (!IsEntityType(type)) throw SnapshotError(fmt::format("entity reference of unknown type {}", type));
        CheckIndex(ref._index, ref._type);
    }

    template <EntityTypes Type, uint32_t Seed>
    void Serialize(TypedEntityRef<Type, Seed>& ref) {
        ref.Serialize(in_);
        CheckIndex(ref._index, Type);
    }

    template <typename T>
    void Serialize(AssetRef<T>& ref) {
        ref.Serialize(in_);
        if (ref.Id == 0) return;
        if (!assets_) throw SnapshotError(fmt::format("asset id {} with no asset database to resolve it", ref.Id));
        const Asset* asset = assets_->FindById(ref.Id);
        if (!asset) throw SnapshotError(fmt::format("unknown asset id {}", ref.Id));
        if (!dynamic_cast<const T*>(asset)) {
            throw SnapshotError(
                fmt::format("asset id {} ('{}') is not of the kind the record holds", ref.Id, asset->Guid()));
        }
    }

    void Serialize(PlayerRef& ref) {
        ref.Serialize(in_);
        if (ref._index < 0 || ref._index > _globals_::inputSize) {
            throw SnapshotError(fmt::format("player reference {} outside the player slots", ref._index));
        }
    }

    // A record of the frame checks its own fields through this reader; a leaf
    // record of the engine that reads only from a BitStream holds nothing to check.
    template <typename R>
    requires(std::is_class_v<R>) void Serialize(R& record) {
        if constexpr (requires { record.Serialize(*this); }) {
            record.Serialize(*this);
        } else {
            record.Serialize(in_);
        }
    }

    template <typename T, size_t N>
    void Serialize(T (&items)[N]) {
        for (auto& item : items) Serialize(item);
    }

private:
    static void CheckIndex(int32_t index, EntityTypes type) {
        if (index < 0 || index >= PoolCapacity(type)) {
            throw SnapshotError(fmt::format("{} reference index {} outside its pool of {}", EntityTypeName(type), index,
                                            PoolCapacity(type)));
        }
    }

    BitStream& in_;
    const AssetDatabase* assets_;
};

// A block must be read to its end: only the zero bits that pad its last byte may remain.
void ExpectBlockEnd(BitStream& in, const char* block) {
    const size_t left = in.BitsLeft();
    if (left >= 8) throw SnapshotError(fmt::format("{} block has {} unread bytes", block, left / 8));
    if (left > 0 && in.ReadBits(static_cast<int>(left)) != 0) {
        throw SnapshotError(fmt::format("{} block ends in stray bits", block));
    }
}

// A slot header must still name its own slot, with flags and version of a
// state a frame can be in (free: flags 0 and an odd version; in use: Active set
// and an even version of 2 or more).
template <typename T>
void CheckHeaders(const T (&pool)[T::MAX_COUNT]) {
    for (int32_t i = 0; i < T::MAX_COUNT; ++i) {
        const Entity& e = pool[i]._entity;
        const auto where = [&] { return fmt::format("{} slot {}", EntityTypeName(T::kType), i); };
        if (e._ref._index != i || e._ref._type != T::kType) {
            throw SnapshotError(fmt::format("{} holds the header of {}", where(), e._ref.ToString()));
        }
        if ((e._flags & ~EntityFlags::All) != 0) throw SnapshotError(fmt::format("{} has unknown flags", where()));
        const bool active = (e._flags & EntityFlags::Active) != 0;
        if (!active && (e._flags & (EntityFlags::DestroyPending | EntityFlags::Culled)) != 0) {
            throw SnapshotError(fmt::format("{} is pending or culled without being active", where()));
        }
        const bool even = e._ref._version % 2 == 0;
        if (active ? (!even || e._ref._version < 2) : (even || e._ref._version < 1)) {
            throw SnapshotError(fmt::format("{} has version {} for its state", where(), e._ref._version));
        }
        // Freeing a slot clears it, and the checksum counts only the header of a free slot.
        if (e._flags == 0) {
            const auto* body = reinterpret_cast<const uint8_t*>(&pool[i]) + sizeof(Entity);
            if (std::any_of(body, body + (sizeof(T) - sizeof(Entity)), [](uint8_t b) { return b != 0; })) {
                throw SnapshotError(fmt::format("{} is free but holds data", where()));
            }
        }
    }
}

// The navigation agent is the navigation layer's record and reads itself; the
// asset id of its settings is checked here instead of while reading.
template <typename T>
void CheckAgentConfigs(const T (&pool)[T::MAX_COUNT], const AssetDatabase* assets) {
    for (const T& slot : pool) {
        const uint32_t id = slot.NavMeshAgent.Config;
        if (id == 0) continue;
        const Asset* asset = assets ? assets->FindById(id) : nullptr;
        if (!dynamic_cast<const NavMeshAgentConfig*>(asset)) {
            throw SnapshotError(fmt::format("{} slot {} names agent settings {} that are not known",
                                            EntityTypeName(T::kType), slot._entity._ref._index, id));
        }
    }
}

}  // namespace

std::vector<uint8_t> Frame::SerializeRuntimePlayers() const {
    BitStream out;
    auto count = static_cast<int32_t>(playerData_->size());
    out.Serialize(count);
    for (const auto& [player, data] : *playerData_) {
        int32_t key = player;
        int32_t actor = data.ActorId;
        std::vector<uint8_t> bytes = data.Data;
        RuntimePlayer decoded = data.Player;
        out.Serialize(key);
        out.Serialize(actor);
        out.SerializeBytes(bytes, kMaxPlayerDataBytes);
        decoded.Serialize(out);
    }
    return out.TakeBytes();
}

// Records have one Serialize routine for both directions; writing leaves the
// record unchanged, so a const frame may be written through it.
std::vector<uint8_t> Frame::SerializeGlobals() const {
    BitStream out;
    out.Reserve(sizeof(_globals_));
    const_cast<_globals_&>(*globals_).Serialize(out);
    return out.TakeBytes();
}

std::vector<uint8_t> Frame::SerializeEntities() const {
    BitStream out;
    out.Reserve(sizeof(_entities_));  // the packed form is never larger than the record
    const_cast<_entities_&>(*entities_).Serialize(out);
    return out.TakeBytes();
}

std::vector<uint8_t> Frame::Serialize() const {
    std::vector<uint8_t> out;
    AppendBlock(out, SerializeRuntimePlayers());
    AppendBlock(out, SerializeGlobals());
    AppendBlock(out, SerializeEntities());
    return out;
}

void Frame::Deserialize(std::span<const uint8_t> bytes) {
    const std::vector<std::span<const uint8_t>> blocks = SplitBlocks(bytes, 3);
    const auto playersBlock = blocks[0];
    const auto globalsBlock = blocks[1];
    const auto entitiesBlock = blocks[2];

    auto players = std::make_shared<std::map<int32_t, RuntimePlayerData>>();
    auto globals = ZeroRecord<_globals_>();
    auto entities = ZeroRecord<_entities_>();
    try {
        BitStream in(playersBlock);
        int32_t count = 0;
        in.Serialize(count);
        if (count < 0 || count > _globals_::inputSize) {
            throw SnapshotError(fmt::format("player data count {} outside 0..{}", count, _globals_::inputSize));
        }
        for (int32_t n = 0; n < count; ++n) {
            int32_t player = 0;
            RuntimePlayerData data;
            in.Serialize(player);
            if (player < 0 || player >= _globals_::inputSize) {
                throw SnapshotError(fmt::format("player data for slot {}", player));
            }
            if (players->contains(player)) throw SnapshotError(fmt::format("player {} has data twice", player));
            in.Serialize(data.ActorId);
            in.SerializeBytes(data.Data, kMaxPlayerDataBytes);
            data.Player.Serialize(in);
            players->emplace(player, std::move(data));
        }
        ExpectBlockEnd(in, "players");

        BitStream globalsIn(globalsBlock);
        SnapshotReader globalsReader(globalsIn, Assets());
        globals->Serialize(globalsReader);
        ExpectBlockEnd(globalsIn, "globals");

        BitStream entitiesIn(entitiesBlock);
        SnapshotReader entitiesReader(entitiesIn, Assets());
        entities->Serialize(entitiesReader);
        ExpectBlockEnd(entitiesIn, "entities");
        CheckAgentConfigs(entities->Hero_, Assets());
        CheckAgentConfigs(entities->BoomEntity_, Assets());
#define LOCKSTEP_CHECK_POOL(T) CheckHeaders<T>(entities->T##_);
        LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_CHECK_POOL)
#undef LOCKSTEP_CHECK_POOL
    } catch (const SnapshotError&) {
        throw;
    } catch (const std::exception& e) {
        // A truncated stream, or a participant record with unknown values.
        throw SnapshotError(fmt::format("snapshot refused: {}", e.what()));
    }

    playerData_ = std::move(players);
    std::memcpy(static_cast<void*>(globals_.get()), globals.get(), sizeof(_globals_));
    std::memcpy(static_cast<void*>(entities_.get()), entities.get(), sizeof(_entities_));
}

uint64_t Frame::CalculateRawChecksum() const {
    const uint64_t g = Crc64(RecordBytes(globals_.get(), sizeof(_globals_)));
    const uint64_t e = Crc64(RecordBytes(entities_.get(), sizeof(_entities_)));
    return e + 31u * g + 16337u;
}

uint64_t Frame::CalculateChecksum() const {
    if (!crossPlatformChecksum_) return CalculateRawChecksum();
    return CanonicalFrameChecksum(*globals_, *entities_, Crc64(SerializeRuntimePlayers()));
}

}  // namespace Lockstep
