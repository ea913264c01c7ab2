// The profile cosmetics table: avatars, frames, ships, emotes and flags by id, and the lookups that turn a
// player's chosen id into the sprite to draw, wherever a player is shown. An avatar, frame or ship id that is
// not in its list shows the list's last free item, and a list without one shows nothing. Emotes have their own
// table of still pictures and animation clips by id; an id missing there has neither.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/base/fields.h"
#include "rules/profile_items.h"

namespace Game {

// The catalogue's records are the rules' own, shared with the server that sells by them.
using Rules::ProfileAvatarDataDriven;
using Rules::ProfileItemEntity;
using Rules::ProfileItemType;
using Rules::ProfileSellType;

// The pictures of one folder of the bundles, by their names there.
struct SpriteAtlas {
    std::string folder;  // e.g. ui/icons/avatars
    std::vector<std::string> sprites;
};
BOOST_DESCRIBE_STRUCT(SpriteAtlas, (), (folder, sprites))

// The short loops an emote plays; each is a motion of its still picture (see client/collection/cosmetics).
enum class EmoteClip : int32_t { BOUNCE, WOBBLE, SPIN, PULSE, SHAKE };
BOOST_DESCRIBE_ENUM(EmoteClip, BOUNCE, WOBBLE, SPIN, PULSE, SHAKE)

struct EmoteAnimConfig {
    struct Item {
        int32_t id = 0;
        std::string representSprite;  // the still picture, a sprite of the bundles
        EmoteClip anim = EmoteClip::BOUNCE;
    };
    std::vector<Item> items;

    // The first item's of that id; null when the table has none.
    const EmoteClip* GetAnimClip(int32_t id) const;
    const std::string* GetEmojSprite(int32_t id) const;
};
BOOST_DESCRIBE_STRUCT(EmoteAnimConfig::Item, (), (id, representSprite, anim))
BOOST_DESCRIBE_STRUCT(EmoteAnimConfig, (), (items))

// What of the local player the cosmetics show: the current choices and the deck, and what is owned.
struct PlayerCosmetics {
    int32_t avatar = 0, avatarFrame = 0, ship = 0;
    std::vector<int32_t> emotes = {};  // the battle deck, in button order
    std::vector<int32_t> ownedAvatars = {}, ownedFrames = {}, ownedShips = {}, ownedEmotes = {}, ownedFlags = {};
};

// The emote ids the match can carry: one byte of the input record, where 0 is no message and the team pings
// start at 201.
inline constexpr int32_t kFirstEmoteId = 1;
inline constexpr int32_t kLastEmoteId = 200;

struct AvatarConfigs {
    SpriteAtlas avatarAtlas;  // avatars and frames
    SpriteAtlas shipAtlas;
    ProfileAvatarDataDriven avatarDatabase;
    EmoteAnimConfig emoteAnimConfig;

    // Reads cosmetics.json of the tables folder, or the table's JSON as the bundles hold it; throws
    // std::runtime_error naming the file and every fault.
    static AvatarConfigs Load(const std::filesystem::path& tablesFolder);
    static AvatarConfigs FromJson(std::string_view json, const std::string& file = "tables/cosmetics.json");
    // What is wrong with a table, one line a fault; empty when it is sound. The content build refuses the same.
    static std::vector<std::string> Check(const AvatarConfigs& table);

    // The entity of that id; else the list's last free one; else an empty one (id 0, no sprite).
    static ProfileItemEntity FindItem(const std::vector<ProfileItemEntity>& list, int32_t id);
    // The sprite of that name in the atlas, as the bundles name it; none when the atlas has no such sprite.
    static std::optional<std::string> GetSpriteInAtlas(const SpriteAtlas& atlas, const std::string& spriteName);

    std::optional<std::string> GetAvatarSpriteById(int32_t avatarId) const;
    std::optional<std::string> GetAvatarFrameSpriteById(int32_t frameId) const;
    std::optional<std::string> GetShipSpriteById(int32_t shipId) const;
    std::optional<std::string> GetPlayerAvatarSprite(const PlayerCosmetics& player) const;
    std::optional<std::string> GetPlayerAvatarFrameSprite(const PlayerCosmetics& player) const;
    std::optional<std::string> GetPlayerShipSprite(const PlayerCosmetics& player) const;

    // An item's picture by its type: avatars, frames and ships through their atlases, emotes through the emote
    // table; flags have none.
    std::optional<std::string> SprIcon(const ProfileItemEntity& item) const;
    // An emote's clip; none for other types.
    std::optional<EmoteClip> AnimIcon(const ProfileItemEntity& item) const;
};
BOOST_DESCRIBE_STRUCT(AvatarConfigs, (), (avatarAtlas, shipAtlas, avatarDatabase, emoteAnimConfig))

// The player's current avatar, frame or ship, or an emote in the deck.
bool IsUse(const ProfileItemEntity& item, const PlayerCosmetics& player);
// Free, or in the player's owned list of its type.
bool IsUnlock(const ProfileItemEntity& item, const PlayerCosmetics& player);

}  // namespace Game
