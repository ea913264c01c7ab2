// Snapshots and checksums: a round trip reproduces the frame, and a damaged
// snapshot is refused without touching the frame it was meant for.
#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "platform/lockstep/serial/crc64.h"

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
    hero->Transform2D.Position = {FP::FromInt(3), -FP::_0_50};
    hero->HeroStats.IsCanFire = true;
    Skill* skill = test::NotNull(frame.CreateSkill());
    skill->Fields.HeroRef = RefCast<EntityRefHero>(hero->EntityRef());
    skill->Fields.listEntityTakenDamge(2) = hero->EntityRef();
    frame.DestroyBullet(frame.CreateBullet());
    frame.PostSimulateCleanup();
    frame.Global().EnvirArrayManager.staticStatus(7) = test::NotNull(frame.CreateEnvirObject())->EntityRef();
    Input input{};
    input.angleToMove = -10;
    input.positionFire = FP::FromRaw(-65536);
    frame.SetPlayerInput(1, input);
    frame.RNG().NextUInt32();

    RuntimePlayer player;
    player.teamId = TeamId::RED;
    std::vector<uint8_t> data = player.ToByteArray();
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
    ASSERT_NE(target.GetPlayerData(1), nullptr);
    EXPECT_EQ(target.GetPlayerData(1)->ActorId, 7);
    EXPECT_EQ(target.GetPlayerData(1)->Player.teamId, TeamId::RED);
    EXPECT_EQ(target.Serialize(), snapshot);
    EXPECT_EQ(target.Entities().Bullet_[0]._entity._ref._version, 3) << "free slots keep their version";
}

TEST(FrameSnapshot, EmptyPlayerDataIsACountOfZero) {
    FrameFixture fx;
    auto frame = fx.Make();
    EXPECT_EQ(frame->SerializeRuntimePlayers(), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(FrameSnapshot, CopyFromIsAPlainCopyIncludingPlayerData) {
    FrameFixture fx;
    auto source = fx.Make();
    Populate(*source, fx);
    auto copy = fx.Make();
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->CalculateRawChecksum(), source->CalculateRawChecksum());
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
    const Change changes[] = {
        {"input", [](Frame& f) { f.GetPlayerInput(11).buttonType = 1; }},
        {"random state", [](Frame& f) { f.RNG().NextUInt32(); }},
        {"free slot version", [](Frame& f) { f.Entities().BoxItem_[99]._entity._ref._version += 2; }},
        {"culled bit", [](Frame& f) { f.Entities().Hero_[0]._entity._flags |= EntityFlags::Culled; }},
    };
    for (const auto& change : changes) {
        auto copy = fx.Make();
        copy->CopyFrom(*frame);
        change.apply(*copy);
        EXPECT_NE(copy->CalculateRawChecksum(), base) << change.what;
    }
    RuntimePlayer other;
    std::vector<uint8_t> data = other.ToByteArray();
    for (uint8_t b : {9, 9, 9, 9}) data.push_back(b);
    const PlayerDataArrival arrivals[] = {{0, data, {}}};
    frame->StorePlayerData(arrivals);
    EXPECT_EQ(frame->CalculateRawChecksum(), base);
}

TEST(FrameChecksum, CrossPlatformModeIsTheCrcOfTheSnapshot) {
    FrameFixture fx;
    FrameSetup setup = fx.Setup();
    setup.crossPlatformChecksum = true;
    Frame frame(fx.context, setup);
    Populate(frame, fx);
    EXPECT_EQ(frame.CalculateChecksum(), Crc64(frame.Serialize()));
    EXPECT_EQ(Crc64({}), 0u);
}

class RefusedSnapshot : public ::testing::Test {
protected:
    void SetUp() override {
        target = fx.Make();
        Populate(*target, fx);
        before = target->Serialize();
    }

    // The snapshot is refused, and the target is exactly as it was.
    void ExpectRefused(const std::vector<uint8_t>& snapshot, const char* why) {
        EXPECT_THROW(target->Deserialize(snapshot), SnapshotError) << why;
        EXPECT_EQ(target->Serialize(), before) << why;
    }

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
    longBlock[0] = 0xFF;
    longBlock[1] = 0xFF;
    ExpectRefused(longBlock, "players block longer than the snapshot");
}

TEST_F(RefusedSnapshot, WhenACountOrSlotIndexIsOutOfRange) {
    std::vector<uint8_t> bytes = before;
    bytes[4] = 13;  // player data count
    ExpectRefused(bytes, "13 player entries");

    ExpectRefused(From([](Frame& f) { f.Entities().Hero_[2]._entity._ref._index = 5; }), "header of another slot");
    ExpectRefused(From([](Frame& f) { f.Entities().Skill_[0]._entity._ref._type = EntityTypes::Hero; }),
                  "header of another pool");
    ExpectRefused(From([](Frame& f) { f.Entities().Hero_[0]._entity._ref._version = 3; }), "live with odd version");
    ExpectRefused(From([](Frame& f) { f.Entities().Hero_[5]._entity._flags = EntityFlags::DestroyPending; }),
                  "pending but not active");
    ExpectRefused(From([](Frame& f) {
                      f.Global().EnvirArrayManager.staticStatus(3) = {1300, 2, EntityTypes::EnvirObject};
                  }),
                  "reference outside its pool");
    ExpectRefused(From([](Frame& f) {
                      f.Global().EnvirArrayManager.staticStatus(3) = {0, 2, static_cast<EntityTypes>(40)};
                  }),
                  "reference of unknown type");
    ExpectRefused(From([](Frame& f) { f.Entities().Skill_[0].Fields.HeroRef = {-1, 2}; }), "negative typed index");
}

TEST_F(RefusedSnapshot, WhenAnAssetIdIsUnknownOrOfTheWrongKind) {
    ExpectRefused(From([](Frame& f) { f.Entities().Hero_[0].Prefab.Asset.Id = 12345; }), "unknown asset");
    ExpectRefused(From([](Frame& f) { f.Entities().Hero_[0].Weapon._WeaponDataRef.Id = f.Global().Map.Id; }),
                  "a map where a weapon belongs");
    ExpectRefused(From([](Frame& f) { f.Entities().BoomEntity_[3].NavMeshAgent.Config = 77; }),
                  "unknown agent settings");
    FrameContext noAssets;
    Frame reader(noAssets);
    EXPECT_THROW(reader.Deserialize(before), SnapshotError) << "asset ids cannot be checked without assets";
}

TEST_F(RefusedSnapshot, DamagedBytesNeverCrashTheReader) {
    // Whatever a byte flip does, the snapshot is either read whole or refused.
    RNGSession rng(99);
    for (int round = 0; round < 60; ++round) {
        std::vector<uint8_t> bytes = before;
        const auto at = static_cast<size_t>(rng.Next(0, static_cast<int32_t>(bytes.size())));
        bytes[at] = static_cast<uint8_t>(bytes[at] ^ (1u << rng.Next(0, 8)));
        auto reader = fx.Bare();
        try {
            reader->Deserialize(bytes);
        } catch (const SnapshotError&) {
            EXPECT_EQ(reader->CalculateRawChecksum(), fx.Bare()->CalculateRawChecksum()) << "at " << at;
        }
    }
}

}  // namespace
}  // namespace Lockstep
