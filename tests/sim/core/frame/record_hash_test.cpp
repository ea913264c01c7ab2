// Hash seeds and field orders of a few records, against values worked out by hand.
#include <gtest/gtest.h>

#include "sim/core/frame/bots/bot_global_state.h"
#include "sim/core/frame/bots/bot_world_state.h"
#include "sim/core/frame/components/bullet_fields.h"
#include "sim/core/frame/components/health.h"
#include "sim/core/frame/globals/input.h"
#include "sim/core/frame/globals/static_array_manager.h"
#include "sim/core/frame/records/bit_set.h"

namespace Lockstep {
namespace {

// The one step behind all expected hashes: multiply by 31 and add. Unsigned arithmetic wraps
// modulo 2^32 without undefined behaviour, and the tests cast to int32_t only at the end.
uint32_t Fold(uint32_t h, uint32_t field) { return h * 31u + field; }

TEST(RecordHash, HealthFoldsFixedPointAndBool) {
    EntityHealthComponent health{};
    health.CurrentHealth = FP::FromRaw(0x0000000300000005);  // low ^ high = 6
    health.MaxHealth = FP::FromInt(100);                     // raw 6553600
    health.CanTakeDamage = true;
    // From seed 293: 293 * 31 + 6 = 9089, then 9089 * 31 + 6553600 = 6835359, then 6835359 * 31 +
    // 1 = 211896130. The bool folds as 1.
    EXPECT_EQ(health.GetHashCode(), static_cast<int32_t>(Fold(Fold(Fold(293, 6), 6553600), 1)));
}

TEST(RecordHash, InputUsesTheSixteenBitRule) {
    Input input{};
    input.angleToMove = -10;  // (0xFFF6) | (-10 << 16) = 0xFFF6FFF6
    input.buttonType = 3;
    input.positionFire = FP::FromRaw(-1);  // 0xFFFFFFFF ^ 0xFFFFFFFF = 0
    // The fire position folds as 0, yet that step still multiplies by 31, so a field with a zero
    // hash is not the same as no field.
    EXPECT_EQ(input.GetHashCode(), static_cast<int32_t>(Fold(Fold(Fold(313, 0xFFF6FFF6u), 3), 0)));
}

TEST(RecordHash, NestedVectorAndReferenceFoldInDeclaredOrder) {
    DestroyByTime timer{};
    timer.timeToDestroy = FP::FromRaw(2);
    timer.CurrentTime = FP::FromRaw(3);
    timer.endPos = {FP::FromRaw(4), FP::FromRaw(5)};
    // A nested vector is hashed on its own from seed 17 and then folded as one value: 17 * 31 + 4
    // = 531, and 531 * 31 + 5 = 16466.
    const uint32_t vector = Fold(Fold(17, 4), 5);
    EXPECT_EQ(timer.GetHashCode(), static_cast<int32_t>(Fold(Fold(Fold(97, 2), 3), vector)));

    StaticArrayManager table{};
    table.staticStatus(1) = EntityRef{3, 2, EntityTypes::Hero};
    table.maxStaticInMaps = 1;
    uint32_t h = 109;
    // A null reference folds three zeros from seed 17, which gives 17 * 31 * 31 * 31 = 506447.
    h = Fold(h, 506447);  // entry 0: the null reference
    // Entry 1 folds index 3, version 2 and type 4 (Hero): 506447 + 3 * 961 + 2 * 31 + 4 = 509396.
    h = Fold(h, 509396);
    for (int i = 2; i < StaticArrayManager::staticStatusSize; ++i) h = Fold(h, 506447);
    // The count is 16 bits wide and folds as 1 | (1 << 16). It comes last in the hash, though the
    // stream carries it first.
    h = Fold(h, 0x00010001u);
    EXPECT_EQ(table.GetHashCode(), static_cast<int32_t>(h));
}

TEST(RecordSerial, StreamOrderDiffersFromDeclaredOrderWhereStated) {
    // The table writes its count before the 1,500 entries, each with its type.
    StaticArrayManager table{};
    table.maxStaticInMaps = 7;
    table.staticStatus(0) = EntityRef{1, 2, EntityTypes::EnvirObject};
    BitStream out;
    table.Serialize(out);
    // 16 bits of count and three 32-bit numbers for each entry make 144,016 bits.
    EXPECT_EQ(out.BitPosition(), 16u + 1500u * 96u);
    BitStream in(out.Bytes());
    int16_t count = 0;
    int32_t index = 0, version = 0, type = 0;
    in.Serialize(count);
    in.Serialize(index);
    in.Serialize(version);
    in.Serialize(type);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(version, 2);
    EXPECT_EQ(type, 3);
}

TEST(RecordSerial, ValuesFirstRecordsWriteValuesThenReferences) {
    // Declared: a byte enumeration, two hero references, a flag. On the stream: the enumeration as 32 bits and
    // the flag, then the references in declared order.
    TeamBotCommuncation request{};
    request.actionType = TeamActionType::FOLLOW_ME;
    request.team_Source = {4, 5};
    request.enemyFocus = {6, 7};
    request.IsHighPriority = true;
    BitStream out;
    request.Serialize(out);
    // 32 + 1 + 128 = 161 bits. Each typed hero reference takes two 32-bit numbers, its index and
    // version, with no type.
    EXPECT_EQ(out.BitPosition(), 32u + 1u + 4u * 32u);
    BitStream in(out.Bytes());
    int32_t action = 0, source[2] = {}, focus[2] = {};
    bool high = false;
    in.Serialize(action);
    // The flag is a single bit, so everything after it is off byte boundaries. The reads have to
    // follow the written order and widths exactly.
    in.Serialize(high);
    in.Serialize(source);
    in.Serialize(focus);
    EXPECT_EQ(action, 3);
    EXPECT_TRUE(high);
    EXPECT_EQ(source[0], 4);
    EXPECT_EQ(source[1], 5);
    EXPECT_EQ(focus[0], 6);
    EXPECT_EQ(focus[1], 7);

    // An array of plain values goes with the values, an array of references after every value.
    BotGlobalState state{};
    // The last element is set, so finding it shows that the whole array precedes the count.
    state.bushInMaps[79] = {FP::FromRaw(11), FP::FromRaw(12)};
    state.curBushInMapsLength = 80;
    state.BotIDToLog = 9;
    state.realPlayerInMaps[0] = {1, 2};
    BitStream whole;
    state.Serialize(whole);
    BitStream back(whole.Bytes());
    uint8_t stars = 0, bushes = 0, players = 0, logged = 0;
    FPVector2 half{}, bush[80]{};
    int32_t firstPlayer[2] = {};
    // This order of reads is the expected layout: one wrong width or place would shift every value
    // after it.
    back.Serialize(stars);
    back.Serialize(half);
    back.Serialize(bush);
    back.Serialize(bushes);
    back.Serialize(players);
    back.Serialize(logged);
    back.Serialize(firstPlayer);
    EXPECT_EQ(bush[79], state.bushInMaps[79]);
    EXPECT_EQ(bushes, 80);
    EXPECT_EQ(logged, 9);
    EXPECT_EQ(firstPlayer[0], 1);
    EXPECT_EQ(firstPlayer[1], 2);
    // The values take 10,400 bits and the twelve player references 768, which makes 11,168 in all.
    EXPECT_EQ(whole.BitPosition(), (8u + 128u + 80u * 128u + 8u + 8u + 8u) + 12u * 64u);

    // Reading runs the same routine: the record comes back whole.
    TeamBotCommuncation copy{};
    BitStream again(out.Bytes());
    copy.Serialize(again);
    // Equal hashes stand in for a comparison field by field, since the hash folds the record's
    // fields.
    EXPECT_EQ(copy.GetHashCode(), request.GetHashCode());
    EXPECT_EQ(copy.actionType, TeamActionType::FOLLOW_ME);
}

TEST(RecordSerial, BitSetWritesWordsInOrder) {
    BitSet256 set;
    // Bit 37 lies in word 37 / 32 = 1 at position 37 % 32 = 5, so that word reads 1 << 5 = 32.
    set.Set(37);
    EXPECT_TRUE(set.IsSet(37));
    EXPECT_FALSE(set.IsSet(36));
    BitStream out;
    set.Serialize(out);
    BitStream in(out.Bytes());
    uint32_t words[8] = {};
    for (auto& w : words) in.Serialize(w);
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(words[1], 32u);
    for (int i = 2; i < 8; ++i) EXPECT_EQ(words[i], 0u) << i;
    set.Clear(37);
    EXPECT_FALSE(set.IsSet(37));
}

TEST(RecordSerial, InputIsElevenBytesAndRoundTrips) {
    Input input{};
    input.angleToMove = 181;
    input.buttonType = 13;
    // This raw value needs more than 32 bits, so a stream that dropped the upper half would fail
    // the round trip.
    input.positionFire = FP::FromRaw(26214402621440);
    BitStream out;
    Input::Write(out, input);
    // 16 bits of angle, 8 of button and 64 of position make 88 bits, exactly 11 bytes with no
    // padding.
    EXPECT_EQ(out.Bytes().size(), 11u);
    BitStream in(out.Bytes());
    EXPECT_EQ(Input::Read(in), input);
}

}  // namespace
}  // namespace Lockstep
