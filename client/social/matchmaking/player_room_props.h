// The record a player publishes about itself in a match's room, and the room about each bot: the hero,
// skills and skin chosen, their levels, the bot level and the badges shown beside the name. It travels as the
// room client's custom type 'H': thirteen 16-bit big-endian values, win streak before level; a read refuses
// bytes of another length.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "client/data/save/game_modes.h"
#include "client/data/save/hero_choices.h"
#include "platform/realtime/value.h"
#include "sim/core/frame/config/runtime_config.h"

namespace Game {

class ApplicationUser;
struct BotInfo;
struct PartyMember;

struct PlayerRoomProps {
    // The room client's code of the record's custom type.
    static constexpr uint8_t kTypeCode = 0x48;
    static constexpr size_t kBytes = 13 * 2;

    InGameChooseInfo info;
    uint8_t heroLevel = 1;
    uint8_t skill1Level = 1;
    uint8_t skill2Level = 1;
    uint8_t botLevel = 0;
    uint8_t arena = 1;
    uint8_t star = 0;
    uint8_t level = 1;
    uint8_t winStreak = 0;
    uint8_t avatar = 0;

    std::vector<uint8_t> ToBytes() const;
    // Throws std::invalid_argument for bytes of the wrong length.
    static PlayerRoomProps FromBytes(std::span<const uint8_t> bytes);

    // Teaches a room client the record's custom type; once is enough, a second call changes nothing.
    static void Register(Realtime::CustomTypes& types);
    Realtime::CustomValue ToValue() const { return {kTypeCode, ToBytes()}; }
    // The record a room value holds; none for a value of another type. Throws std::invalid_argument for a
    // record of this type whose bytes do not read.
    static std::optional<PlayerRoomProps> FromValue(const Realtime::Value& value);
};

// The local player's record for the room, with the chosen hero and skills of `info`: the levels of the
// player's own hero and skills (a skill without a model at 1); in a special event an unowned hero or skill plays
// at level 1, in a custom battle everything at its cap; in local-data or offline play a player of fewer than six
// battles brings a hero of 11, 5, 4, 3, 2 and 1 levels for 0 to 5 battles (at most the hero's cap), so the
// first matches are won easily.
PlayerRoomProps ParsePlayerRoomProps(ApplicationUser& user, const InGameChooseInfo& info, GameMode partyMode,
                                     bool localPlay);

// A party member's record for the room, as the lobby holds the member.
PlayerRoomProps ParsePlayerRoomProps(const PartyMember& member);
// A bot's record for the room: its profile with its skill levels, the bot level of the match and the run of wins
// of its match record.
PlayerRoomProps ParsePlayerRoomProps(const BotInfo& bot);

// A participant of the match from its record: the hero, skills (by number), skin (the record's skin id
// modulo 100), levels and the profile shown beside the name. Throws std::invalid_argument for a hero, skill or bot
// level no game has.
Lockstep::RuntimePlayer ParseRuntinePlayer(const PlayerRoomProps& record, const std::string& playerName,
                                           Lockstep::TeamId teamId, int32_t index, bool isBot,
                                           Lockstep::BotLevel botLevel);

}  // namespace Game
