// Snapshots and checksums: a round trip reproduces the frame, and a damaged
// snapshot is refused without touching the frame it was meant for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>

#include "frame_fixture.h"
#include "platform/lockstep/serial/crc64.h"
#include "sim/core/frame/frame_checksum.h"

namespace Lockstep {
namespace {

using test::FrameFixture;

// A frame with some of everything: live, freed and pending slots, inputs,
// references, asset ids and player data.
void Populate(Frame& frame, const FrameFixture& fx) {
    Hero* hero = test::NotNull(frame.CreateHero());
    hero->Fields.TeamId = TeamId::RED;
    hero->Weapon._WeaponDataRef = RefOf(fx.weapon);
    hero->Prefab.Asset = RefOf(fx.prefab);
    // Y is negative, so its raw value (-32768) also exercises the sign bits of the stream.
    hero->Transform2D.Position = {FP::FromInt(3), -FP::_0_50};
    hero->HeroStats.IsCanFire = true;
    Skill* skill = test::NotNull(frame.CreateSkill());
    skill->Fields.HeroRef = RefCast<EntityRefHero>(hero->EntityRef());
    skill->Fields.listEntityTakenDamge(2) = hero->EntityRef();
    // Slot 0 of the bullet pool ends up free but used: the cleanup completes the destruction, and
    // the slot's version stays at 3.
    frame.DestroyBullet(frame.CreateBullet());
    frame.PostSimulateCleanup();
    // Created after the cleanup, so this slot is live and the table entry refers to an existing
    // object.
    frame.Global().EnvirArrayManager.staticStatus(7) = test::NotNull(frame.CreateEnvirObject())->EntityRef();
    Input input{};
    input.angleToMove = -10;
    input.positionFire = FP::FromRaw(-65536);
    frame.SetPlayerInput(1, input);
    // One draw moves the random state away from its starting value, so a reader that merely
    // reseeded would not match.
    frame.RNG().NextUInt32();

    RuntimePlayer player;
    player.teamId = TeamId::RED;
    std::vector<uint8_t> data = player.ToByteArray();
    // The actor id follows the player record as four bytes, lowest first, so 7, 0, 0, 0 reads back
    // as ActorId 7.
    for (uint8_t b : {7, 0, 0, 0}) data.push_back(b);
    const PlayerDataArrival arrivals[] = {{1, data, {}}};
    frame.StorePlayerData(arrivals);
}

TEST(FrameSnapshot, RoundTripIntoABareFrameReproducesBothRecords) {
    FrameFixture fx;
    auto source = fx.Make();
    Populate(*source, fx);
    const std::vector<uint8_t> snapshot = source->Serialize();

    auto bare = fx.Bare();
    Frame& target = *bare;
    target.Deserialize(snapshot);
    // Byte for byte, padding included, as the raw checksum and the frame copies see the records: padding that
    // differed would split the checksums of equal frames.
    // NOLINTBEGIN(bugprone-suspicious-memory-comparison)
    EXPECT_EQ(std::memcmp(&target.Global(), &source->Global(), sizeof(_globals_)), 0);
    EXPECT_EQ(std::memcmp(&target.Entities(), &source->Entities(), sizeof(_entities_)), 0);
    // NOLINTEND(bugprone-suspicious-memory-comparison)
    EXPECT_EQ(target.CalculateRawChecksum(), source->CalculateRawChecksum());
    // Player data lies outside the two records compared above, so it needs its own checks. The
    // assert guards the dereferences that follow.
    ASSERT_NE(target.GetPlayerData(1), nullptr);
    EXPECT_EQ(target.GetPlayerData(1)->ActorId, 7);
    EXPECT_EQ(target.GetPlayerData(1)->Player.teamId, TeamId::RED);
    // Writing the loaded frame again must give the same bytes, which shows that nothing was
    // dropped or normalised while reading.
    EXPECT_EQ(target.Serialize(), snapshot);
    EXPECT_EQ(target.Entities().Bullet_[0]._entity._ref._version, 3) << "free slots keep their version";
}

TEST(FrameSnapshot, EmptyPlayerDataIsACountOfZero) {
    FrameFixture fx;
    auto frame = fx.Make();
    // The count is 32 bits wide, so an empty list still takes four bytes.
    EXPECT_EQ(frame->SerializeRuntimePlayers(), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(FrameSnapshot, CopyFromIsAPlainCopyIncludingPlayerData) {
    FrameFixture fx;
    auto source = fx.Make();
    Populate(*source, fx);
    auto copy = fx.Make();
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->CalculateRawChecksum(), source->CalculateRawChecksum());
    // The raw checksum does not cover player data, so the serialized form is compared as well.
    EXPECT_EQ(copy->Serialize(), source->Serialize());
}

TEST(FrameChecksum, RawChecksumCoversEveryByteOfBothRecordsButNotPlayerData) {
    FrameFixture fx;
    auto frame = fx.Make();
    Populate(*frame, fx);
    const uint64_t base = frame->CalculateRawChecksum();
    struct Change {
        const char* what;
        void (*apply)(Frame&);
    };
    // Each entry changes one thing in a different part of the records. The lambdas capture
    // nothing, which lets them convert to the plain function pointer in Change. The version grows
    // by 2 to keep its parity, since live slots have even versions and freed ones odd.
    const Change changes[] = {
        {"input", [](Frame& f) { f.GetPlayerInput(11).buttonType = CodeByte(ButtonCode::Fire); }},
        {"random state", [](Frame& f) { f.RNG().NextUInt32(); }},
        {"free slot version", [](Frame& f) { f.Entities().BoxItem_[99]._entity._ref._version += 2; }},
        {"culled bit", [](Frame& f) { f.Entities().Hero_[0]._entity._flags |= EntityFlags::Culled; }},
    };
    for (const auto& change : changes) {
        auto copy = fx.Make();
        // Every change starts from a fresh copy, so a difference from base can come only from that
        // one change.
        copy->CopyFrom(*frame);
        change.apply(*copy);
        EXPECT_NE(copy->CalculateRawChecksum(), base) << change.what;
    }
    RuntimePlayer other;
    std::vector<uint8_t> data = other.ToByteArray();
    for (uint8_t b : {9, 9, 9, 9}) data.push_back(b);
    // This arrival is for player 0, who had no data before, so the frame's player data really does
    // change while the checksum must not.
    const PlayerDataArrival arrivals[] = {{0, data, {}}};
    frame->StorePlayerData(arrivals);
    EXPECT_EQ(frame->CalculateRawChecksum(), base);
}

// The bytes a record's snapshot form does not depend on are exactly those its mask leaves out: changing one
// changes neither the snapshot nor the checksum, and any field byte changes the checksum.
template <typename R>
void ExpectMaskMatchesSnapshot(const R& record, std::span<const uint8_t> mask, const char* what) {
    // The mask has one entry per byte of the record, and the loop below indexes it by byte offset,
    // so the sizes must agree first.
    ASSERT_EQ(mask.size(), sizeof(R)) << what;
    // Byte for byte: a copy by assignment need not keep padding.
    const auto copied = [](const R& from) {
        auto to = std::make_unique<R>();
        std::memcpy(static_cast<void*>(to.get()), &from, sizeof(R));
        return to;
    };
    // Serialize both reads and writes a record and so is not const; writing from a private copy
    // leaves the caller's record alone.
    const auto written = [&](const R& from) {
        BitStream out;
        copied(from)->Serialize(out);
        return out.TakeBytes();
    };
    const std::vector<uint8_t> before = written(record);
    int padding = 0;
    for (size_t i = 0; i < sizeof(R); ++i) {
        // Only masked-out bytes are tried here. That field bytes count is checked through the
        // checksum in CrossPlatformSeesFieldsAndPlayerDataButNotPadding.
        if (mask[i] != 0) continue;
        ++padding;
        auto changed = copied(record);
        // XOR with a nonzero constant changes the byte whatever it held, for example 0x00 to 0x5A
        // and 0x5A to 0x00.
        reinterpret_cast<uint8_t*>(changed.get())[i] ^= 0x5A;
        ASSERT_EQ(written(*changed), before) << what << " byte " << i << " is read as a field but masked out";
    }
    // A mask that leaves out the whole record would describe no field at all.
    EXPECT_LT(padding, static_cast<int>(sizeof(R))) << what;
}

// Builds a populated frame that uses the field-masked checksum. The holder owns the frame, so it
// must outlive the returned reference.
Frame& CrossPlatform(std::unique_ptr<Frame>& holder, FrameFixture& fx) {
    FrameSetup setup = fx.Setup();
    setup.crossPlatformChecksum = true;
    holder = std::make_unique<Frame>(fx.context, setup);
    Populate(*holder, fx);
    return *holder;
}

TEST(FrameChecksum, CrossPlatformMasksCoverEveryFieldTheSnapshotCarries) {
    FrameFixture fx;
    std::unique_ptr<Frame> holder;
    const Frame& frame = CrossPlatform(holder, fx);
    ExpectMaskMatchesSnapshot(frame.Global(), GlobalsFieldMask(), "globals");
    const _entities_& e = frame.Entities();
// For Hero this expands to a check of e.Hero_[0] against the mask for EntityTypes::Hero, labelled
// "Hero". One slot per pool is enough, since all slots of a pool share a type and therefore a
// mask.
#define CHECK_POOL_MASK(T) ExpectMaskMatchesSnapshot(e.T##_[0], EntityFieldMask(static_cast<int>(EntityTypes::T)), #T);
    LOCKSTEP_FOR_EACH_ENTITY_TYPE(CHECK_POOL_MASK)
#undef CHECK_POOL_MASK
    EXPECT_THROW(EntityFieldMask(0), std::out_of_range);
}

TEST(FrameChecksum, CrossPlatformSeesFieldsAndPlayerDataButNotPadding) {
    FrameFixture fx;
    std::unique_ptr<Frame> holder;
    Frame& frame = CrossPlatform(holder, fx);
    const uint64_t base = frame.CalculateChecksum();
    std::unique_ptr<Frame> copyHolder;
    // The second frame is built by the same steps rather than copied, so agreement shows that the
    // checksum depends on contents and not on addresses.
    Frame& copy = CrossPlatform(copyHolder, fx);
    EXPECT_EQ(copy.CalculateChecksum(), base) << "equal frames agree";

    // Every field byte of the live hero and of the globals counts; their padding does not.
    const auto flips = [&](void* record, std::span<const uint8_t> mask, const char* what) {
        int fields = 0;
        for (size_t i = 0; i < mask.size(); ++i) {
            // The pointer goes straight into copy's own memory, so record must belong to copy, the
            // frame whose checksum is taken below.
            auto* byte = static_cast<uint8_t*>(record) + i;
            *byte ^= 0x21;
            // The checksum is taken while the byte is changed, and the second XOR restores it
            // before any assertion: 0x10 becomes 0x31, then 0x10 again. Without that, every later
            // byte would be compared from an altered frame.
            const uint64_t changed = copy.CalculateChecksum();
            *byte ^= 0x21;
            if (mask[i] != 0) {
                ++fields;
                ASSERT_NE(changed, base) << what << " field byte " << i;
            } else {
                ASSERT_EQ(changed, base) << what << " padding byte " << i;
            }
        }
        // Guards against a mask without fields, for which the loop would only ever test padding.
        EXPECT_GT(fields, 0) << what;
    };
    flips(&copy.Entities().Hero_[0], EntityFieldMask(static_cast<int>(EntityTypes::Hero)), "hero");
    flips(&copy.Global(), GlobalsFieldMask(), "globals");
    // A free slot is its header: its version counts.
    copy.Entities().Bullet_[0]._entity._ref._version += 2;
    EXPECT_NE(copy.CalculateChecksum(), base);
    copy.Entities().Bullet_[0]._entity._ref._version -= 2;
    // Proves that the frame is back at its base state, so the difference expected at the end can
    // come only from the player data.
    ASSERT_EQ(copy.CalculateChecksum(), base);

    RuntimePlayer player;
    player.teamId = TeamId::BLUE;
    std::vector<uint8_t> data = player.ToByteArray();
    for (uint8_t b : {9, 0, 0, 0}) data.push_back(b);
    const PlayerDataArrival arrivals[] = {{2, data, {}}};
    copy.StorePlayerData(arrivals);
    EXPECT_NE(copy.CalculateChecksum(), base) << "the participants' data counts";
}

TEST(FrameChecksum, FreeSlotsHoldOnlyTheirHeaders) {
    // The cross-platform checksum counts a free slot's header alone, so freeing must clear the rest.
    FrameFixture fx;
    auto frame = fx.Make();
    Populate(*frame, fx);
    Bullet* bullet = test::NotNull(frame->CreateBullet());
    // Nonzero coordinates give the freeing something to clear; an untouched body would pass
    // trivially.
    bullet->Transform2D.Position = {FP::FromInt(5), FP::FromInt(6)};
    frame->DestroyBullet(bullet);
    frame->PostSimulateCleanup();
    const Bullet& slot = frame->Entities().Bullet_[0];
    ASSERT_TRUE(slot._entity.IsFree());
    // Skips the header, which keeps its version after freeing. This relies on the Entity header
    // lying at the start of the slot.
    const auto* body = reinterpret_cast<const uint8_t*>(&slot) + sizeof(Entity);
    EXPECT_TRUE(std::all_of(body, body + (sizeof(Bullet) - sizeof(Entity)), [](uint8_t b) { return b == 0; }));
}

// Shared ground for the refusal tests: a populated target and its bytes before any attempt. Each
// test hands ExpectRefused a damaged snapshot, and one target can serve many attempts because
// every refusal must leave it unchanged.
class RefusedSnapshot : public ::testing::Test {
protected:
    void SetUp() override {
        target = fx.Make();
        Populate(*target, fx);
        before = target->Serialize();
    }

    // The snapshot is refused, and the target is exactly as it was.
    void ExpectRefused(const std::vector<uint8_t>& snapshot, const char* why) {
        // Throwing is not enough: a reader that wrote part of the frame before finding the damage
        // would fail the comparison on the next line.
        EXPECT_THROW(target->Deserialize(snapshot), SnapshotError) << why;
        EXPECT_EQ(target->Serialize(), before) << why;
    }

    // Builds a frame just like the target, applies one change and serializes it. The result
    // differs from a valid snapshot only by that change, so the refusal can be put down to it.
    std::vector<uint8_t> From(void (*damage)(Frame&)) {
        auto source = fx.Make();
        Populate(*source, fx);
        damage(*source);
        return source->Serialize();
    }

    FrameFixture fx;
    std::unique_ptr<Frame> target;
    std::vector<uint8_t> before;
};

TEST_F(RefusedSnapshot, WhenItsFramingIsWrong) {
    const std::vector<uint8_t> good = before;
    ExpectRefused({}, "empty");
    ExpectRefused(std::vector<uint8_t>(good.begin(), good.end() - 1), "truncated");
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    ExpectRefused(trailing, "trailing byte");
    std::vector<uint8_t> longBlock = good;
    // The snapshot opens with the length of the players block; these bytes make it claim more than
    // the snapshot holds.
    longBlock[0] = 0xFF;
    longBlock[1] = 0xFF;
    ExpectRefused(longBlock, "players block longer than the snapshot");
}

TEST_F(RefusedSnapshot, WhenACountOrSlotIndexIsOutOfRange) {
    std::vector<uint8_t> bytes = before;
    // The count comes right after the four-byte block length, hence offset 4.
    bytes[4] = 13;  // player data count
    ExpectRefused(bytes, "13 player entries");

    // A slot's header must name its own place: slot 2 may not claim index 5, nor a skill slot the
    // hero pool.
    ExpectRefused(From([](Frame& f) { f.Entities().Hero_[2]._entity._ref._index = 5; }), "header of another slot");
    ExpectRefused(From([](Frame& f) { f.Entities().Skill_[0]._entity._ref._type = EntityTypes::Hero; }),
                  "header of another pool");
    ExpectRefused(From([](Frame& f) { f.Entities().Hero_[0]._entity._ref._version = 3; }), "live with odd version");
    // Populate creates a single hero, so slot 5 is free and gets the pending flag without the
    // active one.
    ExpectRefused(From([](Frame& f) { f.Entities().Hero_[5]._entity._flags = EntityFlags::DestroyPending; }),
                  "pending but not active");
    ExpectRefused(From([](Frame& f) {
                      // Version and type are plausible here; only index 1300 lies beyond the pool.
                      f.Global().EnvirArrayManager.staticStatus(3) = {1300, 2, EntityTypes::EnvirObject};
                  }),
                  "reference outside its pool");
    ExpectRefused(From([](Frame& f) {
                      f.Global().EnvirArrayManager.staticStatus(3) = {0, 2, static_cast<EntityTypes>(40)};
                  }),
                  "reference of unknown type");
    // A typed reference carries index and version but no type, so its index has to be checked
    // against the hero pool.
    ExpectRefused(From([](Frame& f) { f.Entities().Skill_[0].Fields.HeroRef = {-1, 2}; }), "negative typed index");
}

TEST_F(RefusedSnapshot, WhenAnAssetIdIsUnknownOrOfTheWrongKind) {
    ExpectRefused(From([](Frame& f) { f.Entities().Hero_[0].Prefab.Asset.Id = 12345; }), "unknown asset");
    // The map's id belongs to a real asset, so a lookup by id alone would succeed; the asset's
    // kind has to be checked too.
    ExpectRefused(From([](Frame& f) { f.Entities().Hero_[0].Weapon._WeaponDataRef.Id = f.Global().Map.Id; }),
                  "a map where a weapon belongs");
    ExpectRefused(From([](Frame& f) { f.Entities().BoomEntity_[3].NavMeshAgent.Config = 77; }),
                  "unknown agent settings");
    FrameContext noAssets;
    // The same bytes are valid for a reader with assets. Only the context differs, so the refusal
    // comes from the missing assets.
    Frame reader(noAssets);
    EXPECT_THROW(reader.Deserialize(before), SnapshotError) << "asset ids cannot be checked without assets";
}

TEST_F(RefusedSnapshot, WhenAFreeSlotHoldsData) {
    // Populate creates no box, so slot 4 is free and may carry nothing beyond its header.
    ExpectRefused(From([](Frame& f) { f.Entities().BoxItem_[4].Transform2D.Position.X = FP::_1; }),
                  "a free box with a position");
}

TEST_F(RefusedSnapshot, DamagedBytesNeverCrashTheReader) {
    // Whatever a byte flip does, the snapshot is either read whole or refused.
    RNGSession rng(99);
    for (int round = 0; round < 60; ++round) {
        std::vector<uint8_t> bytes = before;
        // Next has to leave out its upper bound: a draw equal to bytes.size() would index past the
        // end. The bit draw below likewise picks 0 to 7; a 3 flips the bit 0x08.
        const auto at = static_cast<size_t>(rng.Next(0, static_cast<int32_t>(bytes.size())));
        bytes[at] = static_cast<uint8_t>(bytes[at] ^ (1u << rng.Next(0, 8)));
        // Each round gets a new frame, so an earlier successful read cannot affect the comparison
        // after a refusal.
        auto reader = fx.Bare();
        try {
            // Some flips still give a valid snapshot, for example in a plain number. Such a read
            // passes without further checks.
            reader->Deserialize(bytes);
        } catch (const SnapshotError&) {
            EXPECT_EQ(reader->CalculateRawChecksum(), fx.Bare()->CalculateRawChecksum()) << "at " << at;
        }
    }
}

}  // namespace
}  // namespace Lockstep
