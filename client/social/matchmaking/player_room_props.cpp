#include "client/social/matchmaking/player_room_props.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/base/enum_names.h"

namespace Game {
namespace {

// The low 16 bits, most significant byte first.
void PutShort(std::vector<uint8_t>& out, int32_t v) {
    const auto u = static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFFu);
    out.push_back(static_cast<uint8_t>(u >> 8));
    out.push_back(static_cast<uint8_t>(u & 0xFFu));
}

int16_t GetShort(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]));
}

template <class E>
E Known(int32_t value, const char* what) {
    for (const auto& entry : Base::EnumEntries<E>())
        if (static_cast<int32_t>(entry.value) == value) return entry.value;
    throw std::invalid_argument(fmt::format("{} {} is not one the game has", what, value));
}

}  // namespace

std::vector<uint8_t> PlayerRoomProps::ToBytes() const {
    std::vector<uint8_t> out;
    out.reserve(kBytes);
    for (int32_t v : {info.heroType, info.skill1, info.skill2, info.skinId}) PutShort(out, v);
    // The win streak goes before the level: the order every client reads.
    for (uint8_t b : {heroLevel, skill1Level, skill2Level, botLevel, arena, star, winStreak, level, avatar})
        PutShort(out, b);
    return out;
}

PlayerRoomProps PlayerRoomProps::FromBytes(std::span<const uint8_t> bytes) {
    if (bytes.size() != kBytes)
        throw std::invalid_argument(fmt::format("a player record has {} bytes, not {}", bytes.size(), kBytes));
    PlayerRoomProps p;
    p.info = {GetShort(bytes, 0), GetShort(bytes, 2), GetShort(bytes, 4), GetShort(bytes, 6)};
    size_t at = 8;
    for (uint8_t* b : {&p.heroLevel, &p.skill1Level, &p.skill2Level, &p.botLevel, &p.arena, &p.star, &p.winStreak,
                       &p.level, &p.avatar}) {
        *b = static_cast<uint8_t>(GetShort(bytes, at) & 0xFF);
        at += 2;
    }
    return p;
}

void PlayerRoomProps::Register(Realtime::CustomTypes& types) {
    if (types.Known(kTypeCode)) return;
    types.Register<PlayerRoomProps>(
        kTypeCode, [](const PlayerRoomProps& p) { return p.ToBytes(); },
        [](const Realtime::Bytes& b) { return PlayerRoomProps::FromBytes(b); });
}

std::optional<PlayerRoomProps> PlayerRoomProps::FromValue(const Realtime::Value& value) {
    const Realtime::CustomValue* custom = value.Get<Realtime::CustomValue>();
    if (!custom || custom->Type != kTypeCode) return std::nullopt;
    return FromBytes(custom->Bytes);
}

Lockstep::RuntimePlayer ParseRuntinePlayer(const PlayerRoomProps& record, const std::string& playerName,
                                           Lockstep::TeamId teamId, int32_t index, bool isBot,
                                           Lockstep::BotLevel botLevel) {
    Lockstep::RuntimePlayer p;
    p.PlayerName = playerName;
    p.teamId = Known<Lockstep::TeamId>(static_cast<int32_t>(teamId), "team");
    p.isBot = isBot;
    p.BotLevel = Known<Lockstep::BotLevel>(static_cast<int32_t>(botLevel), "bot level");
    p.index = index;
    p.heroLevel = record.heroLevel;
    p.skill1Level = record.skill1Level;
    p.skill2Level = record.skill2Level;
    p.heroType = Known<Lockstep::HeroType>(record.info.heroType, "hero");
    p.skillType1 = Known<Lockstep::SkillType>(record.info.skill1, "skill");
    p.skillType2 = Known<Lockstep::SkillType>(record.info.skill2, "skill");
    p.skinIndex = static_cast<uint8_t>(record.info.skinId % 100);
    p.level = record.level;
    p.arena = record.arena;
    p.star = record.star;
    p.avatar = record.avatar;
    return p;
}

}  // namespace Game
