#include "client/social/matchmaking/player_room_props.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/base/enum_names.h"

namespace Game {
namespace {

void PutInt(std::vector<uint8_t>& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

int32_t GetInt(std::span<const uint8_t> bytes, size_t at) {
    uint32_t u = 0;
    for (size_t i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return static_cast<int32_t>(u);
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
    PutInt(out, info.heroType);
    PutInt(out, info.skill1);
    PutInt(out, info.skill2);
    PutInt(out, info.skinId);
    for (uint8_t b : {heroLevel, skill1Level, skill2Level, botLevel, arena, star, level, winStreak, avatar})
        out.push_back(b);
    return out;
}

PlayerRoomProps PlayerRoomProps::FromBytes(std::span<const uint8_t> bytes) {
    if (bytes.size() != kBytes)
        throw std::invalid_argument(fmt::format("a player record has {} bytes, not {}", bytes.size(), kBytes));
    PlayerRoomProps p;
    p.info = {GetInt(bytes, 0), GetInt(bytes, 4), GetInt(bytes, 8), GetInt(bytes, 12)};
    size_t at = 16;
    for (uint8_t* b : {&p.heroLevel, &p.skill1Level, &p.skill2Level, &p.botLevel, &p.arena, &p.star, &p.level,
                       &p.winStreak, &p.avatar})
        *b = bytes[at++];
    return p;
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
    return p;
}

}  // namespace Game
