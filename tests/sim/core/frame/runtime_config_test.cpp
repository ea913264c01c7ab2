/*
 * Checks how a match configuration and its participants turn into bytes and back, and how hero and
 * skill types lead to assets. Two builders supply the sample data, and ExpectSameRecord compares
 * the participant fields that travel. The tests go from a full round trip through the exact record
 * size to damaged and oversized input, where ConfigError marks bad counts and StreamError marks
 * bytes that run out. The last test resolves the configured links against an asset database.
 */
#include "sim/core/frame/config/runtime_config.h"

#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "sim/core/frame/assets/data_asset.h"
#include "sim/core/frame/assets/hero_data.h"

namespace Lockstep {
namespace {

// Gives nearly every field a value other than zero, so a field lost on the way shows up in the
// comparison. The name and skin are set precisely because they do not travel.
RuntimePlayer Participant(int32_t index, bool bot) {
    RuntimePlayer p;
    p.PlayerName = "Pip";
    p.skinIndex = 3;
    p.index = index;
    p.heroType = HeroType::SABLE_5b;
    p.skillType1 = SkillType::EYE_OF_TEMPEST;
    p.skillType2 = SkillType::WEAPON_SKILL;
    p.teamId = TeamId::BLUE_VIOLET;
    p.isBot = bot;
    p.BotLevel = BotLevel::CHALLENGER;
    p.heroLevel = 7;
    p.skill1Level = 2;
    p.skill2Level = 255;
    return p;
}

// Leaves out PlayerName and skinIndex, which come back empty and zero after a round trip.
void ExpectSameRecord(const RuntimePlayer& a, const RuntimePlayer& b) {
    EXPECT_EQ(a.index, b.index);
    EXPECT_EQ(a.heroType, b.heroType);
    EXPECT_EQ(a.skillType1, b.skillType1);
    EXPECT_EQ(a.skillType2, b.skillType2);
    EXPECT_EQ(a.teamId, b.teamId);
    EXPECT_EQ(a.isBot, b.isBot);
    EXPECT_EQ(a.BotLevel, b.BotLevel);
    EXPECT_EQ(a.heroLevel, b.heroLevel);
    EXPECT_EQ(a.skill1Level, b.skill1Level);
    EXPECT_EQ(a.skill2Level, b.skill2Level);
}

RuntimeConfig TwoBotsOnePlayer() {
    RuntimeConfig config;
    config.Seed = -77;
    config.Map.Guid = "map-arena";
    config.SimulationConfig.Guid = "sim-30";
    config.RecordingFlags = RecordingFlags::Default;
    config.tablesVersion = 41;
    config.heroConfigs = {{"hero-a"}, {"hero-b"}};
    config.skillConfigs = {{"skill-a"}};
    config.gameConfig.Guid = "mode-star";
    // countBot and countPlayer are not set here; the round trip test expects them to come back as
    // 2 and 1, matching the lists.
    config.bots = {Participant(1, true), Participant(2, true)};
    config.players = {Participant(0, false)};
    return config;
}

TEST(RuntimeConfig, RoundTripsEveryTravellingField) {
    const RuntimeConfig config = TwoBotsOnePlayer();
    const RuntimeConfig back = RuntimeConfig::FromByteArray(RuntimeConfig::ToByteArray(config));
    EXPECT_EQ(back.Seed, -77);
    EXPECT_EQ(back.Map.Guid, "map-arena");
    EXPECT_EQ(back.SimulationConfig.Guid, "sim-30");
    EXPECT_EQ(back.RecordingFlags, RecordingFlags::Default);
    EXPECT_EQ(back.tablesVersion, 41u);
    EXPECT_EQ(back.heroConfigs, config.heroConfigs);
    EXPECT_EQ(back.skillConfigs, config.skillConfigs);
    EXPECT_EQ(back.gameConfig.Guid, "mode-star");
    // These asserts come before the indexing below, so a short list ends the test instead of being
    // read past its end.
    ASSERT_EQ(back.countBot, 2);
    ASSERT_EQ(back.countPlayer, 1);
    ExpectSameRecord(back.bots[1], config.bots[1]);
    ExpectSameRecord(back.players[0], config.players[0]);
    EXPECT_EQ(back.players[0].PlayerName, "");
    EXPECT_EQ(back.players[0].skinIndex, 0);
}

TEST(RuntimeConfig, ParticipantRecordIs97Bits) {
    BitStream out;
    RuntimePlayer p = Participant(5, false);
    p.Serialize(out);
    EXPECT_EQ(out.BitPosition(), 97u);
    // 97 bits round up to 13 bytes, which leaves 7 unused bits in the last one.
    EXPECT_EQ(p.ToByteArray().size(), 13u);
}

TEST(RuntimeConfig, RefusesBadCountsFromTheWire) {
    const std::vector<uint8_t> good = RuntimeConfig::ToByteArray(TwoBotsOnePlayer());
    // Seed (4) + two GUIDs (4 + 9, 4 + 6) + flags (4) + tables version (4): the hero link count starts at byte 35.
    auto withHeroCount = [&](int32_t count) {
        std::vector<uint8_t> bytes = good;
        // Writes the count lowest byte first: 1 << 30 becomes 00 00 00 40, and -1 becomes four
        // bytes of FF.
        for (int i = 0; i < 4; ++i) bytes[35 + i] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i));
        return bytes;
    };
    EXPECT_THROW(RuntimeConfig::FromByteArray(withHeroCount(-1)), ConfigError);
    // The error must be ConfigError, not StreamError: the count itself is refused before the
    // reader runs out of bytes.
    EXPECT_THROW(RuntimeConfig::FromByteArray(withHeroCount(1 << 30)), ConfigError);
    // The count occupies bytes 35 to 38, so a cut at 40 leaves a valid count and ends inside the
    // first hero link.
    EXPECT_THROW(RuntimeConfig::FromByteArray(std::vector<uint8_t>(good.begin(), good.begin() + 40)), StreamError);

    RuntimeConfig crowded = TwoBotsOnePlayer();
    // Twelve bots and the one player make 13 participants, one more than allowed.
    crowded.bots.assign(12, Participant(1, true));
    EXPECT_THROW(RuntimeConfig::ToByteArray(crowded), ConfigError);
    // Twelve bots and a player written past that check are refused on reading too.
    BitStream out;
    // Serialize writes the lists without the check that ToByteArray makes, which yields
    // well-formed bytes with too many participants.
    crowded.Serialize(out);
    EXPECT_THROW(RuntimeConfig::FromByteArray(out.Bytes()), ConfigError);
}

TEST(RuntimeConfig, FindsHeroAndSkillAssetsWithTheirFallbacks) {
    AssetDatabase db;
    auto a = std::make_unique<HeroConfig>();
    a->heroType = HeroType::VIPER_0b;
    auto b = std::make_unique<HeroConfig>();
    b->heroType = HeroType::MORTAR_0e;
    // The database takes the asset, and the returned reference lets the lookups below be compared
    // by address.
    const HeroConfig& first = test::AddAsset(db, std::move(a), "hero-a");
    const HeroConfig& second = test::AddAsset(db, std::move(b), "hero-b");
    RuntimeConfig config = TwoBotsOnePlayer();
    EXPECT_EQ(config.GetHeroConfig(HeroType::MORTAR_0e, db), &second);
    // No configured hero has this type, so the lookup falls back to the first link, hero-a.
    EXPECT_EQ(config.GetHeroConfig(HeroType::GALDRA_5a, db), &first);
    EXPECT_EQ(config.GetHeroConfigLink(HeroType::GALDRA_5a, db), "hero-a");
    // Skills have no such fallback here: the database holds nothing under skill-a, and the result
    // is null.
    EXPECT_EQ(config.GetSkillConfig(SkillType::LASER, db), nullptr);
}

}  // namespace
}  // namespace Lockstep
