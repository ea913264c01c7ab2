/*
 * Packs player inputs into bytes and reads them back, throwing WireError on malformed data. Each
 * input opens with a header byte holding its flags and which payloads follow, or is a single
 * repeat byte when it equals the one before. In a plain list that is the preceding input; in ticks
 * it is the same player's input one tick earlier. Encoder and decoder must agree on this choice,
 * or a repeat restores the wrong input.
 */
#include "platform/realtime/input_codec.h"

namespace Realtime {

namespace {

using Lockstep::PlayerInput;

constexpr uint8_t kFlagBits = 0x0f;
constexpr uint8_t kSameAsBefore = 0x20;
constexpr uint8_t kHasRecord = 0x40;
constexpr uint8_t kHasData = 0x80;

void PutVarint(Bytes& out, uint32_t v) {
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02.
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}

class Reader {
public:
    explicit Reader(std::span<const uint8_t> b) : b_(b) {}
    uint8_t Byte() {
        if (pos_ >= b_.size()) throw WireError("input packet truncated");
        return b_[pos_++];
    }
    uint32_t Varint() {
        uint32_t v = 0;
        // Five bytes of seven bits cover 32 bits; a fifth that still announces another is refused.
        for (int shift = 0; shift < 35; shift += 7) {
            uint8_t c = Byte();
            v |= static_cast<uint32_t>(c & 0x7f) << shift;
            if (!(c & 0x80)) return v;
        }
        throw WireError("varint too long");
    }
    std::vector<uint8_t> Take(size_t n) {
        // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n might for a
        // huge n.
        if (b_.size() - pos_ < n) throw WireError("input packet truncated");
        std::vector<uint8_t> out(b_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                 b_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
        return out;
    }
    void TakeInto(size_t n, std::vector<uint8_t>& out) {
        if (b_.size() - pos_ < n) throw WireError("input packet truncated");
        out.assign(b_.begin() + static_cast<std::ptrdiff_t>(pos_), b_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
    }
    bool AtEnd() const { return pos_ == b_.size(); }

private:
    std::span<const uint8_t> b_;
    size_t pos_ = 0;
};

void PutInput(Bytes& out, const PlayerInput& in, const PlayerInput* before) {
    if (before && *before == in) {
        out.push_back(kSameAsBefore);
        return;
    }
    if (in.Record.size() > PlayerInput::kMaxRecordBytes || in.Data.size() > PlayerInput::kMaxDataBytes)
        throw WireError("input too large");
    uint8_t header = static_cast<uint8_t>(static_cast<uint8_t>(in.Flags) & kFlagBits);
    if (!in.Record.empty()) header |= kHasRecord;
    if (!in.Data.empty()) header |= kHasData;
    out.push_back(header);
    if (!in.Record.empty()) {
        // Stored less one, since an empty record is told by its missing header bit: 0 means one
        // byte, 255 means 256.
        out.push_back(static_cast<uint8_t>(in.Record.size() - 1));
        out.insert(out.end(), in.Record.begin(), in.Record.end());
    }
    if (!in.Data.empty()) {
        PutVarint(out, static_cast<uint32_t>(in.Data.size()));
        out.insert(out.end(), in.Data.begin(), in.Data.end());
    }
}

PlayerInput GetInput(Reader& r, const PlayerInput* before) {
    uint8_t header = r.Byte();
    if (header == kSameAsBefore) {
        if (!before) throw WireError("repeat of nothing");
        return *before;
    }
    // The repeat bit must stand alone; combined with any other bit the header is malformed.
    if (header & kSameAsBefore) throw WireError("bad input header");
    PlayerInput in;
    in.Flags = static_cast<Lockstep::InputFlags>(header & kFlagBits);
    if (header & kHasRecord) in.Record = r.Take(static_cast<size_t>(r.Byte()) + 1);
    if (header & kHasData) {
        uint32_t n = r.Varint();
        // Empty data is sent by leaving kHasData clear, so PutInput never writes a length of zero.
        if (n == 0 || n > PlayerInput::kMaxDataBytes) throw WireError("bad data length");
        in.Data = r.Take(n);
    }
    return in;
}

// GetInput into an input whose storage is reused.
void GetInputInto(Reader& r, const PlayerInput* before, PlayerInput& in) {
    uint8_t header = r.Byte();
    if (header == kSameAsBefore) {
        if (!before) throw WireError("repeat of nothing");
        in = *before;
        return;
    }
    if (header & kSameAsBefore) throw WireError("bad input header");
    in.Flags = static_cast<Lockstep::InputFlags>(header & kFlagBits);
    // Cleared first, or a reused input would keep its earlier record or data when the header bit
    // is absent.
    in.Record.clear();
    in.Data.clear();
    if (header & kHasRecord) r.TakeInto(static_cast<size_t>(r.Byte()) + 1, in.Record);
    if (header & kHasData) {
        uint32_t n = r.Varint();
        if (n == 0 || n > PlayerInput::kMaxDataBytes) throw WireError("bad data length");
        r.TakeInto(n, in.Data);
    }
}

}  // namespace

// No count is sent; the inputs run to the end of the bytes. Three equal inputs with flags 1 and no
// payload become 0x01 0x20 0x20.
Bytes EncodeInputs(std::span<const PlayerInput> inputs) {
    Bytes out;
    const PlayerInput* before = nullptr;
    for (const auto& in : inputs) {
        PutInput(out, in, before);
        before = &in;
    }
    return out;
}

std::vector<PlayerInput> DecodeInputs(std::span<const uint8_t> bytes, size_t maxCount) {
    Reader r(bytes);
    std::vector<PlayerInput> out;
    while (!r.AtEnd()) {
        // A repeat is one byte but may copy a large input, so the packet's length alone does not
        // bound the memory used.
        if (out.size() >= maxCount) throw WireError("too many inputs");
        out.push_back(GetInput(r, out.empty() ? nullptr : &out.back()));
    }
    return out;
}

size_t DecodeInputsInto(std::span<const uint8_t> bytes, size_t maxCount, std::vector<PlayerInput>& out) {
    Reader r(bytes);
    size_t n = 0;
    while (!r.AtEnd()) {
        if (n >= maxCount) throw WireError("too many inputs");
        // Grown before the pointers below are taken, since growth can move the elements. Entries
        // past the returned count are left over from earlier calls.
        if (out.size() <= n) out.emplace_back();
        GetInputInto(r, n == 0 ? nullptr : &out[n - 1], out[n]);
        ++n;
    }
    return n;
}

Bytes EncodeTicks(std::span<const Lockstep::TickInput> ticks) {
    Bytes out;
    if (ticks.empty()) return out;
    PutVarint(out, static_cast<uint32_t>(ticks.front().Tick));
    PutVarint(out, static_cast<uint32_t>(ticks.size()));
    out.push_back(static_cast<uint8_t>(ticks.front().Players.size()));
    for (size_t t = 0; t < ticks.size(); ++t) {
        if (ticks[t].Players.size() != ticks.front().Players.size()) throw WireError("player count changed");
        // Only the first tick number is sent, and DecodeTicks counts up from it. Ticks 100 to 102
        // with two players start 0x64 0x03 0x02.
        if (ticks[t].Tick != ticks.front().Tick + static_cast<int32_t>(t)) throw WireError("ticks not consecutive");
        for (size_t p = 0; p < ticks[t].Players.size(); ++p) {
            PutInput(out, ticks[t].Players[p], t == 0 ? nullptr : &ticks[t - 1].Players[p]);
        }
    }
    return out;
}

std::vector<Lockstep::TickInput> DecodeTicks(std::span<const uint8_t> bytes, size_t maxTicks) {
    std::vector<Lockstep::TickInput> out;
    if (bytes.empty()) return out;
    Reader r(bytes);
    uint32_t first = r.Varint();
    uint32_t count = r.Varint();
    uint8_t players = r.Byte();
    if (first > (1u << 30) || count > maxTicks || players > Lockstep::TickInput::kMaxPlayers)
        throw WireError("implausible ticks");
    for (uint32_t t = 0; t < count; ++t) {
        Lockstep::TickInput tick;
        tick.Tick = static_cast<int32_t>(first + t);
        for (size_t p = 0; p < players; ++p)
            tick.Players.push_back(GetInput(r, t == 0 ? nullptr : &out.back().Players[p]));
        // Added only when complete, so out.back() above is still the previous tick while this
        // one's players are read.
        out.push_back(std::move(tick));
    }
    if (!r.AtEnd()) throw WireError("trailing bytes after ticks");
    return out;
}

}  // namespace Realtime
