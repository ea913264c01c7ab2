// The profile cosmetics table: avatars, frames, ships, emotes and flags by id, and the lookups that turn a
// player's chosen id into the sprite to draw, wherever a player is shown. An id that is not in its list
// shows the list's last free item, and an empty list shows nothing. Emotes have their own table of still
// pictures and animations by id.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/base/fields.h"

namespace Game {

enum class ProfileItemType : int32_t { AVATAR = 0, AVATAR_FRAME = 1, SHIP = 2, EMOTE = 3, FLAG = 4 };
BOOST_DESCRIBE_ENUM(ProfileItemType, AVATAR, AVATAR_FRAME, SHIP, EMOTE, FLAG)

enum class ProfileSellType : int32_t { NONE = -1, FREE = 0, PREMIUM = 1, BATTLE_PASS = 2, CLAN = 3, STREAMER = 4 };
BOOST_DESCRIBE_ENUM(ProfileSellType, NONE, FREE, PREMIUM, BATTLE_PASS, CLAN, STREAMER)

struct ProfileItemEntity {
    int32_t id = 0;
    ProfileItemType type = ProfileItemType::AVATAR;
    ProfileSellType sellType = ProfileSellType::NONE;
    std::string sprite;  // the sprite's name in its atlas
    int32_t priceGem = 0;
    std::string name;
};
BOOST_DESCRIBE_STRUCT(ProfileItemEntity, (), (id, type, sellType, sprite, priceGem, name))

struct ProfileAvatarDataDriven {
    std::vector<ProfileItemEntity> avatar, frame, ship, emote, flag;
};
BOOST_DESCRIBE_STRUCT(ProfileAvatarDataDriven, (), (avatar, frame, ship, emote, flag))

// The sprites of one atlas by name.
struct SpriteAtlas {
    std::set<std::string> sprites;
};
BOOST_DESCRIBE_STRUCT(SpriteAtlas, (), (sprites))

struct EmoteAnimConfig {
    struct Item {
        int32_t id = 0;
        std::string representSprite;  // the still picture
        std::string anim;             // the animation clip
    };
    std::vector<Item> items;

    // The first item's of that id; null when the table has none.
    const std::string* GetAnimClip(int32_t id) const;
    const std::string* GetEmojSprite(int32_t id) const;
};
BOOST_DESCRIBE_STRUCT(EmoteAnimConfig::Item, (), (id, representSprite, anim))
BOOST_DESCRIBE_STRUCT(EmoteAnimConfig, (), (items))

struct AvatarConfigs {
    SpriteAtlas avatarAtlas;  // avatars and frames
    SpriteAtlas shipAtlas;
    ProfileAvatarDataDriven avatarDatabase;
    EmoteAnimConfig emoteAnimConfig;

    // The entity of that id; else the list's last free one; else an empty one (id 0, no sprite).
    static ProfileItemEntity FindItem(const std::vector<ProfileItemEntity>& list, int32_t id);
    // The named sprite of an atlas; null when it has none of that name.
    static const std::string* GetSpriteInAtlas(const SpriteAtlas& atlas, const std::string& spriteName);

    const std::string* GetAvatarSpriteById(int32_t avatarId) const;
    const std::string* GetAvatarFrameSpriteById(int32_t frameId) const;
    const std::string* GetShipSpriteById(int32_t shipId) const;
};
BOOST_DESCRIBE_STRUCT(AvatarConfigs, (), (avatarAtlas, shipAtlas, avatarDatabase, emoteAnimConfig))

}  // namespace Game
