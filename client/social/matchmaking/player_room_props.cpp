/*
 * Turns a party member, a bot or the local player's own progress into one compact record, carries
 * that record through a room as bytes, and builds a match participant from it. The builders clamp
 * levels and badges into single bytes, so out-of-range numbers are cut to the nearest limit and do
 * not wrap. Reading bytes back checks only their length; whether the hero, skills, team and bot
 * level exist is checked later, when ParseRuntinePlayer makes the participant. Register hands the
 * same two conversions to a room client's type table, so writer and reader must agree on the field
 * order.
 */
#include "client/social/matchmaking/player_room_props.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "client/data/player/account/application_user.h"
#include "client/social/matchmaking/bot_profiles.h"
#include "client/social/matchmaking/party_controller.h"
#include "platform/base/enum_names.h"

namespace Game {
namespace {

// The low 16 bits, most significant byte first.
void PutShort(std::vector<uint8_t>& out, int32_t v) {
    // Going through unsigned keeps the two's complement bits, so -1 is written as FF FF and
    // GetShort gives back -1. Higher bits are dropped: 70000 would come back as 4464.
    const auto u = static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFFu);
    out.push_back(static_cast<uint8_t>(u >> 8));
    out.push_back(static_cast<uint8_t>(u & 0xFFu));
}

// Does no bounds check: the caller makes sure that at + 1 is inside the span, as FromBytes does by
// its length test.
int16_t GetShort(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]));
}

// Turns a plain number into an enum value only when the enum lists it, so a number from a room
// record cannot become an enumerator that does not exist.
template <class E>
E Known(int32_t value, const char* what) {
    for (const auto& entry : Base::EnumEntries<E>())
        if (static_cast<int32_t>(entry.value) == value) return entry.value;
    throw std::invalid_argument(fmt::format("{} {} is not one the game has", what, value));
}

// What a party member and a bot both bring to the room: the hero, skills, skin and their levels, the current run
// of wins (none while losing) and the profile shown beside the name.
template <class Player>
PlayerRoomProps RecordOf(const Player& player, int32_t skill1Level, int32_t skill2Level, int32_t winStreak) {
    // Two floors: badges and the streak may be 0, so a streak of -3 becomes 0, while levels and
    // the arena start at 1. Both stop at 255, the most a byte holds.
    auto byte = [](int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); };
    auto level = [](int32_t value) { return static_cast<uint8_t>(std::clamp(value, 1, 255)); };
    PlayerRoomProps p;
    p.info.heroType = static_cast<int32_t>(player.heroUsing);
    p.info.skill1 = static_cast<int32_t>(player.skillOne);
    p.info.skill2 = static_cast<int32_t>(player.skillTwo);
    p.info.skinId = player.skinUsing;
    p.heroLevel = level(player.heroLevel);
    p.skill1Level = level(skill1Level);
    p.skill2Level = level(skill2Level);
    p.winStreak = byte(winStreak);
    p.level = byte(player.level);
    p.arena = level(player.arena);
    p.star = byte(player.star);
    p.avatar = byte(player.avatar);
    return p;
}

}  // namespace

PlayerRoomProps ParsePlayerRoomProps(const PartyMember& member) {
    return RecordOf(member, member.skill1Level, member.skill2Level, member.winStreak);
}

PlayerRoomProps ParsePlayerRoomProps(const BotInfo& bot) {
    PlayerRoomProps p = RecordOf(bot, bot.skillLv1, bot.skillLv2, bot.playerMatch.curWinSK);
    // RecordOf leaves the bot level at 0, which is what a party member's record keeps.
    p.botLevel = static_cast<uint8_t>(bot.CurBotLevel);
    return p;
}

std::vector<uint8_t> PlayerRoomProps::ToBytes() const {
    std::vector<uint8_t> out;
    out.reserve(kBytes);
    // The four choices take 8 bytes and the nine single-byte fields, widened to 16 bits each, take
    // 18: together the 26 of kBytes.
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
    // Must name the fields in the order ToBytes writes them, since nothing in the bytes marks
    // which is which. The offsets run from 8 to 24, and only the low byte of each value is kept.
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

// The levels are settled in steps where a later one overrides an earlier: the player's own record,
// then the party mode's rule, then the new player's hero level in local play.
PlayerRoomProps ParsePlayerRoomProps(ApplicationUser& user, const InGameChooseInfo& info, GameMode partyMode,
                                     bool localPlay) {
    constexpr std::array<int32_t, 6> kNewPlayerHeroLevels = {11, 5, 4, 3, 2, 1};
    const MainPlayer& player = user.GetMainPlayer();
    const DTPlayerHeroModel& hero = user.GetHeroDataModel(info.heroType)->DtPlayerHero();
    const std::shared_ptr<SkillDataModel> skills[] = {user.GetSkillCardModel(info.skill1),
                                                      user.GetSkillCardModel(info.skill2)};
    int32_t heroLevel = hero.level;
    int32_t skillLevels[] = {1, 1};
    for (size_t i = 0; i < 2; ++i) {
        // With no model the skill keeps the level 1 set above, in a custom battle too.
        if (!skills[i]) continue;
        const DTPlayerSkillModel& record = skills[i]->DtPlayerSkill();
        skillLevels[i] = record.level;
        if (partyMode == GameMode::SPECIAL_EVENT && !skills[i]->IsUnlock()) skillLevels[i] = 1;
        if (partyMode == GameMode::CUSTOM_MODE) skillLevels[i] = record.maxLevel;
    }
    if (partyMode == GameMode::SPECIAL_EVENT && hero.state == 0) heroLevel = 1;
    if (partyMode == GameMode::CUSTOM_MODE) heroLevel = hero.maxLevel;
    const int32_t battles = player.playerMatch.battle;
    // The boost stops at the hero's cap: a rarer hero has no levels above it.
    if (localPlay && battles >= 0 && battles < static_cast<int32_t>(kNewPlayerHeroLevels.size()))
        heroLevel = std::min(kNewPlayerHeroLevels[static_cast<size_t>(battles)], std::max(hero.maxLevel, 1));

    auto byte = [](int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); };
    PlayerRoomProps p;
    p.info = info;
    p.heroLevel = byte(heroLevel);
    p.skill1Level = byte(skillLevels[0]);
    p.skill2Level = byte(skillLevels[1]);
    p.botLevel = 0;
    p.arena = byte(player.arena);
    p.star = byte(player.star);
    // A run of losses is negative in curWinSK and goes out as 0.
    p.winStreak = byte(player.playerMatch.curWinSK);
    p.level = byte(player.level);
    p.avatar = byte(player.avatar);
    return p;
}

// The bot level comes from the argument, not from the record's own botLevel, and the record's win
// streak is not passed on. A team outside the enum throws as well.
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
    // Only the last two decimal digits of the skin id are kept: 1203 gives 3.
    p.skinIndex = static_cast<uint8_t>(record.info.skinId % 100);
    p.level = record.level;
    p.arena = record.arena;
    p.star = record.star;
    p.avatar = record.avatar;
    return p;
}

}  // namespace Game
