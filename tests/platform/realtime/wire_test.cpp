/*
 * Checks that the wire format carries messages, input ticks and custom values without loss, and
 * that damaged bytes end in WireError. Packets come from Encode, or are put together by hand where
 * the encoder would not write them, then go to the decoder for their direction: DecodeServer for
 * what a server sends, DecodeClient for what a client sends. The input codec is tested apart from
 * the messages, with limits passed in by the caller. CustomTypes sits above both, turning a coded
 * byte record into a C++ type and back.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/realtime/input_codec.h"
#include "platform/realtime/messages.h"

namespace Realtime {
namespace {

// The room properties mix int, float, bool, text, bytes, a nested array and a custom value, so one
// packet takes the codec through many value kinds. The round-trip, truncation and mutation tests
// all start from it.
Msg::Joined SampleJoined() {
    Msg::Joined j;
    j.Room = "arena";
    j.Actor = 3;
    j.Master = 1;
    j.MaxPlayers = 6;
    j.RoomProps = {{"C0", Value(int32_t{900})}, {"PPL", Value(0.5f)}, {"SG", Value(false)}, {"T", Value("text")}};
    j.RoomProps["B"] = Value(Bytes{1, 2, 3});
    j.RoomProps["A"] =
        Value(ValueArray{Value(int32_t{4}), Value(ValueArray{Value("x")}), Value(CustomValue{0x48, {9}})});
    j.Actors.push_back(ActorInfo{1, "u1", "Ann", true, {{"PT", Value(int32_t{1})}}});
    j.Actors.push_back(ActorInfo{3, "u3", "Bo", false, {}});
    return j;
}

TEST(Wire, MessagesSurviveTheRoundTripWithTypesKept) {
    auto j = SampleJoined();
    auto decoded = std::get<Msg::Joined>(DecodeServer(Encode(ServerMessage(j))));
    EXPECT_EQ(decoded.Room, "arena");
    EXPECT_EQ(decoded.RoomProps, j.RoomProps);
    ASSERT_EQ(decoded.Actors.size(), 2u);
    EXPECT_EQ(decoded.Actors[1].Active, false);
    // An int stays an int and a float a float.
    EXPECT_TRUE(decoded.RoomProps["C0"].Is<int32_t>());
    EXPECT_TRUE(decoded.RoomProps["PPL"].Is<float>());
    // Starts at 7 so that the 0 expected below proves a write: on a type mismatch TryGet returns
    // false and also resets the output, so a caller cannot keep a default in it.
    int32_t asInt = 7;
    EXPECT_FALSE(TryGet(decoded.RoomProps, "PPL", asInt));
    EXPECT_EQ(asInt, 0);

    Msg::RaiseEvent e{5, Value(ValueArray{Value(int32_t{120}), Value(Bytes(4000, 7))}), EventTarget::Actors, {2}, true};
    auto back = std::get<Msg::RaiseEvent>(DecodeClient(Encode(ClientMessage(e))));
    EXPECT_EQ(back.Content, e.Content);
    EXPECT_EQ(back.Actors, e.Actors);
}

TEST(Wire, EveryTruncationAndTrailingByteIsRefused) {
    Bytes whole = Encode(ServerMessage(SampleJoined()));
    // Covers each proper prefix, from no bytes to one byte short, so any read that does not check
    // the remaining length shows up here with its n.
    for (size_t n = 0; n < whole.size(); ++n) {
        EXPECT_THROW(DecodeServer(std::span(whole.data(), n)), WireError) << "length " << n;
    }
    // The packet before this byte is complete, so the decoder has to compare its end position with
    // the buffer's size and not just stop after the last field.
    whole.push_back(0);
    EXPECT_THROW(DecodeServer(whole), WireError);
}

TEST(Wire, HostileFieldsAreRefused) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The leading byte is the message's index in the ClientMessage variant, taken from a real
    // SetRoomProps so that reordering the variant does not break the cases. What follows is the
    // property map: a four-byte count, low byte first, then for each entry a four-byte key length,
    // the key, a tag byte and the value.
    auto withHeader = [](std::initializer_list<uint8_t> rest) {
        Bytes b{static_cast<uint8_t>(ClientMessage(Msg::SetRoomProps{}).index())};
        b.insert(b.end(), rest);
        return b;
    };
    // Each entry breaks one rule and is otherwise well formed as far as the decoder needs to get.
    // In the bool case, for example, count 1, key length 1 and 'k' are fine, tag 1 announces a
    // bool, and only the final 2 is out of range.
    const Case cases[] = {
        {"unknown message type", {200}},
        {"count far beyond the bytes", withHeader({0xff, 0xff, 0xff, 0x7f})},
        {"unknown value tag", withHeader({1, 0, 0, 0, 1, 0, 0, 0, 'k', 99})},
        {"bool that is not 0 or 1", withHeader({1, 0, 0, 0, 1, 0, 0, 0, 'k', 1, 2})},
        {"empty key", withHeader({1, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"repeated key", withHeader({2, 0, 0, 0, 1, 0, 0, 0, 'k', 0, 1, 0, 0, 0, 'k', 0})},
        {"nan float", withHeader({1, 0, 0, 0, 1, 0, 0, 0, 'k', 3, 0, 0, 0xc0, 0x7f})},
    };
    for (const auto& c : cases) EXPECT_THROW(DecodeClient(c.bytes), WireError) << c.what;

    // Nesting past the limit: arrays inside arrays.
    Value deep;
    // Each pass wraps the previous value in a one-element array, so the result is kMaxDepth + 3
    // arrays deep. The encoder has to refuse it as well, or a sender could produce packets that
    // its peer rejects.
    for (int i = 0; i < WireLimits::kMaxDepth + 3; ++i) deep = Value(ValueArray{deep});
    EXPECT_THROW(Encode(ClientMessage(Msg::RaiseEvent{1, deep, EventTarget::Others, {}, true})), WireError);
    // Built by hand, since Encode will not write an over-deep value.
    Bytes nested{static_cast<uint8_t>(ClientMessage(Msg::RaiseEvent{}).index()), 1, 0, 0, 0, 0};
    for (int i = 0; i < 40; ++i) nested.insert(nested.end(), {6, 1, 0, 0, 0});
    EXPECT_THROW(DecodeClient(nested), WireError);
}

// A cheap fuzzer: random mutations of valid packets must decode or throw
// WireError, never crash or throw anything else.
TEST(Wire, MutatedPacketsNeverEscapeAsAnythingButWireError) {
    // The fixed seed makes a failing round come back on the next run of the same build.
    std::mt19937 rng(1234);
    std::vector<Bytes> seeds = {Encode(ServerMessage(SampleJoined())),
                                Encode(ClientMessage(Msg::EnterRoom{EnterMode::Create, "r", {}, {}, {"a", "b"}, {}})),
                                Encode(ClientMessage(Msg::MatchInputs{10, Bytes{0x41, 0, 7, 0x20}, 9}))};
    int decoded = 0;
    for (int round = 0; round < 30000; ++round) {
        // Three seeds against two decoders: the seed follows round % 3 and the decoder round % 2,
        // so each seed meets both. Seed 0 goes to DecodeClient in round 0 and to DecodeServer in
        // round 3.
        Bytes b = seeds[round % seeds.size()];
        int edits = 1 + static_cast<int>(rng() % 4);
        // Erasing can empty the buffer, and the % b.size() below would then divide by zero, so the
        // loop stops early.
        for (int e = 0; e < edits && !b.empty(); ++e) {
            switch (rng() % 3) {
                case 0:
                    b[rng() % b.size()] = static_cast<uint8_t>(rng());
                    break;
                case 1:
                    b.erase(b.begin() + static_cast<std::ptrdiff_t>(rng() % b.size()));
                    break;
                default:
                    b.insert(b.begin() + static_cast<std::ptrdiff_t>(rng() % b.size()), static_cast<uint8_t>(rng()));
            }
        }
        try {
            if (round % 2) {
                DecodeServer(b);
            } else {
                DecodeClient(b);
            }
            ++decoded;
        } catch (const WireError&) {
        }
    }
    // Some mutations leave a valid packet (a changed byte inside a text); most do not.
    EXPECT_GT(decoded, 0);
    EXPECT_LT(decoded, 30000);
}

TEST(InputCodec, RunsOfTicksRoundTripAndRepeatsCostOneByte) {
    using Lockstep::InputFlags;
    using Lockstep::PlayerInput;
    PlayerInput walk{{3, 1}, InputFlags::Repeatable, {}};
    PlayerInput join{{}, InputFlags::None, Bytes(300, 9)};
    PlayerInput absent{{}, InputFlags::PlayerNotPresent, {}};
    std::vector<Lockstep::TickInput> ticks;
    // Ticks 40 to 43 with three players. Only the second one changes: absent at 40, joining with
    // 300 bytes at 41, absent again from 42.
    for (int32_t t = 40; t < 44; ++t) ticks.push_back({t, {walk, t == 41 ? join : absent, absent}});
    Bytes bytes = EncodeTicks(ticks);
    EXPECT_EQ(DecodeTicks(bytes, 60), ticks);
    Bytes one = EncodeTicks(std::span(ticks).first(1));
    // The allowance over the first tick is 3 * 3 + 2 * 305 + 4 = 623 bytes: one byte for each of
    // the nine later inputs, and room for the second player's two changes.
    EXPECT_LT(bytes.size(), one.size() + 3 * 3 + 2 * 305 + 4) << "unchanged inputs are one byte each";

    std::vector<PlayerInput> inputs = {walk, walk, join};
    EXPECT_EQ(DecodeInputs(EncodeInputs(inputs), 8), inputs);
    EXPECT_THROW(DecodeInputs(EncodeInputs(inputs), 2), WireError) << "more inputs than allowed";
    // Decoding into a buffer that held longer inputs leaves none of them behind.
    std::vector<PlayerInput> reused = {join, join, join, join};
    EXPECT_EQ(DecodeInputsInto(EncodeInputs(inputs), 8, reused), 3u);
    // The returned count, not the vector's size, says how many entries are valid, so the caller
    // cuts the four-entry buffer itself. The next decode is compared over its first two entries
    // for the same reason.
    reused.resize(3);
    EXPECT_EQ(reused, inputs);
    std::vector<PlayerInput> fewer = {absent, walk};
    EXPECT_EQ(DecodeInputsInto(EncodeInputs(fewer), 8, reused), 2u);
    EXPECT_EQ(std::vector<PlayerInput>(reused.begin(), reused.begin() + 2), fewer);
    EXPECT_THROW(DecodeInputs(Bytes{0x20}, 8), WireError) << "a repeat with nothing before it";
    EXPECT_THROW(DecodeTicks(Bytes{1, 100, 3}, 60), WireError) << "more ticks than allowed";
    EXPECT_TRUE(DecodeTicks(Bytes{}, 60).empty());
    // Starts at 1, unlike the message test, because an empty buffer is a valid run of no ticks.
    for (size_t n = 1; n < bytes.size(); ++n) EXPECT_THROW(DecodeTicks(std::span(bytes.data(), n), 60), WireError) << n;
}

TEST(Wire, CustomTypesAreReadOnlyAsTheirRegisteredType) {
    struct Hero {
        int16_t type;
    };
    CustomTypes types;
    types.Register<Hero>(
        0x48,
        [](const Hero& h) {
            // High byte first: 301 is 0x012d, which gives the bytes 0x01, 0x2d expected below.
            return Bytes{static_cast<uint8_t>(h.type >> 8), static_cast<uint8_t>(h.type)};
        },
        [](const Bytes& b) {
            // Read does not let this exception out; the caller gets an empty optional, as the
            // one-byte record below shows.
            if (b.size() != 2) throw std::runtime_error("hero record needs 2 bytes");
            return Hero{static_cast<int16_t>(b[0] << 8 | b[1])};
        });
    Value v = types.Make(Hero{301});
    const CustomValue* raw = v.Get<CustomValue>();
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->Bytes, (Bytes{0x01, 0x2d}));
    auto hero = types.Read<Hero>(v);
    ASSERT_TRUE(hero.has_value());
    EXPECT_EQ(hero->type, 301);
    EXPECT_FALSE(types.Read<Hero>(Value(CustomValue{0x48, {1}})).has_value()) << "bad length";
    // The record has the right two bytes, so only the unknown code can make this fail.
    EXPECT_FALSE(types.Read<Hero>(Value(CustomValue{0x57, {1, 2}})).has_value()) << "unregistered code";
    EXPECT_FALSE(types.Read<Hero>(Value(int32_t{301})).has_value());
    EXPECT_THROW(types.Register<int>(0x48, nullptr, nullptr), CustomTypeError);
}

}  // namespace
}  // namespace Realtime
