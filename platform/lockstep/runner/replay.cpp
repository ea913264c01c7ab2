/*
 * Turns a recorded match into sealed JSON text and back. Writing validates the replay first, then
 * stores the binary parts as base64 and the 64-bit values as hex text; reading undoes this field
 * by field and answers malformed content with a ReplayError. Both directions rebuild the same byte
 * string in Body and take its CRC-64, so the seal depends on the decoded values and not on the
 * spacing or key order of the JSON. Reading compares the seal before it validates the ticks, so
 * damage is reported as damage rather than as a strange tick number.
 */
#include "platform/lockstep/runner/replay.h"

#include <boost/json.hpp>

#include <cinttypes>
#include <cstdio>

#include "platform/lockstep/serial/bit_stream.h"
#include "platform/lockstep/serial/crc64.h"

namespace Lockstep {
namespace {

namespace json = boost::json;

constexpr std::string_view kFormat = "lockstep-replay";
constexpr int64_t kVersion = 1;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into four characters of six bits and fills a short last group with '='. The
// two bytes 4D 61 make n = 4D6100, whose six-bit groups 19, 22 and 4 give "TWE=". Empty input
// gives empty text.
std::string Base64(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t{bytes[i]} << 16;
        if (i + 1 < bytes.size()) n |= uint32_t{bytes[i + 1]} << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// The strict inverse of Base64: line breaks, blanks and missing padding are refused, and the field
// name goes into the error. Empty text gives no bytes, which is how an absent initial frame comes
// back.
std::vector<uint8_t> FromBase64(std::string_view text, std::string_view field) {
    if (text.size() % 4 != 0) throw ReplayError("replay: " + std::string(field) + " is cut short");
    auto value = [&](char c) -> uint32_t {
        if (c >= 'A' && c <= 'Z') return static_cast<uint32_t>(c - 'A');
        if (c >= 'a' && c <= 'z') return static_cast<uint32_t>(c - 'a' + 26);
        if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0' + 52);
        if (c == '+') return 62;
        if (c == '/') return 63;
        throw ReplayError("replay: " + std::string(field) + " holds a character that is not base64");
    };
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // One '=' drops the last byte of the group, two drop the last two: "TWE=" yields 4D 61. A
        // '=' in the first two places is not counted here and is refused by value().
        const int pad = (text[i + 3] == '=') + (text[i + 2] == '=');
        if (pad && !last) throw ReplayError("replay: " + std::string(field) + " has padding inside");
        if (text[i + 2] == '=' && text[i + 3] != '=')
            throw ReplayError("replay: " + std::string(field) + " is malformed");
        uint32_t n = value(text[i]) << 18 | value(text[i + 1]) << 12;
        if (pad < 2) n |= value(text[i + 2]) << 6;
        if (pad < 1) n |= value(text[i + 3]);
        out.push_back(static_cast<uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

// Always 16 digits with leading zeros, because FromHex accepts no other length: 255 becomes
// "00000000000000ff". The buffer holds the digits and the terminating null.
std::string Hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
    return buf;
}

// Upper-case digits are refused, as Hex writes only lower case.
uint64_t FromHex(std::string_view text, std::string_view field) {
    if (text.size() != 16) throw ReplayError("replay: " + std::string(field) + " is not a 64-bit hex value");
    uint64_t v = 0;
    for (char c : text) {
        v <<= 4;
        if (c >= '0' && c <= '9')
            v |= static_cast<uint64_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            v |= static_cast<uint64_t>(c - 'a' + 10);
        else
            throw ReplayError("replay: " + std::string(field) + " is not a 64-bit hex value");
    }
    return v;
}

// Everything the seal covers, in one byte string.
std::vector<uint8_t> Body(const Replay& r) {
    BitStream s;
    // Serialize takes its argument by reference, since the same call also reads, so a const replay
    // has to be copied first.
    auto copy = r;
    // The order and width of these fields are part of the format. A change here gives a different
    // CRC, and replays written earlier no longer match their seal.
    s.Serialize(copy.PlayerCount);
    s.Serialize(copy.TickRate);
    s.SerializeBytes(copy.RuntimeConfig, UINT32_MAX);
    s.Serialize(copy.InitialTick);
    s.SerializeBytes(copy.InitialFrame, UINT32_MAX);
    // Each list is preceded by its length, so that moving bytes from one list to the next changes
    // the sealed string.
    auto count = static_cast<uint32_t>(copy.Inputs.size());
    s.Serialize(count);
    for (auto& t : copy.Inputs) t.Serialize(s);
    auto checks = static_cast<uint32_t>(copy.Checksums.size());
    s.Serialize(checks);
    for (auto& [tick, sum] : copy.Checksums) {
        s.Serialize(tick);
        s.Serialize(sum);
    }
    return s.TakeBytes();
}

// A 32-bit count followed by the ticks, the layout DecodeInputs expects.
std::vector<uint8_t> EncodeInputs(const std::vector<TickInput>& inputs) {
    BitStream s;
    auto count = static_cast<uint32_t>(inputs.size());
    s.Serialize(count);
    for (auto t : inputs) t.Serialize(s);
    return s.TakeBytes();
}

std::vector<TickInput> DecodeInputs(const std::vector<uint8_t>& bytes) {
    BitStream s(bytes);
    uint32_t count = 0;
    s.Serialize(count);
    // Each tick takes at least 8 bytes, so a count beyond that is damage, not data.
    if (size_t{count} * 64 > s.BitsLeft()) throw StreamError("more ticks announced than present");
    std::vector<TickInput> inputs(count);
    for (auto& t : inputs) t.Serialize(s);
    // Leftover bytes mean that the count and the content disagree, so the whole list is refused
    // rather than cut to the count.
    if (!s.AtEnd()) throw StreamError("bytes after the last tick");
    return inputs;
}

const json::value& Field(const json::object& o, std::string_view name) {
    const auto* v = o.if_contains(name);
    if (!v) throw ReplayError("replay: field \"" + std::string(name) + "\" is missing");
    return *v;
}

// A number written with a fraction, such as 60.0, parses as a double and is refused too. The range
// is checked before the cast, which would otherwise drop the high bits.
int32_t IntField(const json::object& o, std::string_view name) {
    const auto& v = Field(o, name);
    if (!v.is_int64() || v.as_int64() < INT32_MIN || v.as_int64() > INT32_MAX) {
        throw ReplayError("replay: field \"" + std::string(name) + "\" is not a 32-bit integer");
    }
    return static_cast<int32_t>(v.as_int64());
}

// The view points into the parsed document and is valid only while that document lives.
std::string_view StringField(const json::object& o, std::string_view name) {
    const auto& v = Field(o, name);
    if (!v.is_string()) throw ReplayError("replay: field \"" + std::string(name) + "\" is not text");
    return v.as_string();
}

}  // namespace

void Replay::Validate() const {
    if (PlayerCount < 1 || PlayerCount > static_cast<int32_t>(TickInput::kMaxPlayers)) {
        throw ReplayError("replay: player count " + std::to_string(PlayerCount));
    }
    if (TickRate < 1) throw ReplayError("replay: tick rate " + std::to_string(TickRate));
    if (InitialTick < 0) throw ReplayError("replay: initial tick " + std::to_string(InitialTick));
    // With InitialTick 100, Inputs[0] must be tick 101 and Inputs[1] tick 102. LastTick() and
    // playback by index both rely on this.
    for (size_t i = 0; i < Inputs.size(); ++i) {
        const int32_t expected = InitialTick + 1 + static_cast<int32_t>(i);
        if (Inputs[i].Tick != expected) {
            throw ReplayError("replay: tick " + std::to_string(expected) + " expected, " +
                              std::to_string(Inputs[i].Tick) + " found");
        }
        if (Inputs[i].Players.size() != static_cast<size_t>(PlayerCount)) {
            throw ReplayError("replay: tick " + std::to_string(expected) + " holds " +
                              std::to_string(Inputs[i].Players.size()) + " players");
        }
    }
    // Strictly ascending, so a repeated tick is refused as well. Playback finds a tick's checksum
    // by binary search and needs this order.
    for (size_t i = 1; i < Checksums.size(); ++i) {
        if (Checksums[i].first <= Checksums[i - 1].first) throw ReplayError("replay: checksums out of order");
    }
}

std::string ReplayToJson(const Replay& replay) {
    replay.Validate();
    json::object o;
    o["format"] = kFormat;
    o["version"] = kVersion;
    o["playerCount"] = replay.PlayerCount;
    o["tickRate"] = replay.TickRate;
    o["initialTick"] = replay.InitialTick;
    o["runtimeConfig"] = Base64(replay.RuntimeConfig);
    o["initialFrame"] = Base64(replay.InitialFrame);
    o["inputs"] = Base64(EncodeInputs(replay.Inputs));
    json::array checks;
    // Hex text, because a checksum with its top bit set does not fit the signed 64-bit integers
    // this format reads as numbers.
    for (const auto& [tick, sum] : replay.Checksums) checks.push_back(json::array{tick, Hex(sum)});
    o["checksums"] = std::move(checks);
    o["seal"] = Hex(Crc64(Body(replay)));
    return json::serialize(o);
}

// Throws on the first fault and returns a replay only when it is complete, matches its seal and
// passes Validate.
Replay ReplayFromJson(std::string_view text) {
    json::value root;
    try {
        root = json::parse(text);
    } catch (const std::exception& e) {
        throw ReplayError(std::string("replay: not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object()) throw ReplayError("replay: not a replay object");
    const auto& o = root.as_object();
    if (StringField(o, "format") != kFormat) throw ReplayError("replay: not a replay");
    // Checked before the remaining fields, so that a replay in another format version is reported
    // by its version and not by a field that it lacks.
    if (const int64_t version = IntField(o, "version"); version != kVersion)
        throw ReplayError("replay: written in format version " + std::to_string(version) +
                          ", this game reads version " + std::to_string(kVersion));
    Replay r;
    r.PlayerCount = IntField(o, "playerCount");
    r.TickRate = IntField(o, "tickRate");
    r.InitialTick = IntField(o, "initialTick");
    r.RuntimeConfig = FromBase64(StringField(o, "runtimeConfig"), "runtimeConfig");
    r.InitialFrame = FromBase64(StringField(o, "initialFrame"), "initialFrame");
    // Only the stream's own errors are reworded here; a ReplayError from the base64 step passes
    // through as it is.
    try {
        r.Inputs = DecodeInputs(FromBase64(StringField(o, "inputs"), "inputs"));
    } catch (const StreamError& e) {
        throw ReplayError(std::string("replay: inputs are damaged (") + e.what() + ")");
    }
    const auto& checks = Field(o, "checksums");
    if (!checks.is_array()) throw ReplayError("replay: field \"checksums\" is not a list");
    for (const auto& c : checks.as_array()) {
        if (!c.is_array() || c.as_array().size() != 2 || !c.as_array()[0].is_int64() || !c.as_array()[1].is_string()) {
            throw ReplayError("replay: a checksum entry is not [tick, hex]");
        }
        const auto tick = c.as_array()[0].as_int64();
        // Without this check the cast below would turn tick 4294967301 into tick 5.
        if (tick < INT32_MIN || tick > INT32_MAX) throw ReplayError("replay: checksum tick out of range");
        r.Checksums.emplace_back(static_cast<int32_t>(tick), FromHex(c.as_array()[1].as_string(), "checksum"));
    }
    if (FromHex(StringField(o, "seal"), "seal") != Crc64(Body(r))) {
        throw ReplayError("replay: the content does not match its seal");
    }
    r.Validate();
    return r;
}

}  // namespace Lockstep
