// The profile cosmetics as the catalogue sells them: avatars, frames, ships, emotes and flags by id, with the
// way each is had (free, for gems, or elsewhere) and its gem price. The client shows the catalogue and the
// server charges by it, so a price shown is the price charged. The rename card's price grows with each card.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/base/fields.h"

namespace Rules {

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
    std::string name;  // the text key of its name
};
BOOST_DESCRIBE_STRUCT(ProfileItemEntity, (), (id, type, sellType, sprite, priceGem, name))

struct ProfileAvatarDataDriven {
    std::vector<ProfileItemEntity> avatar, frame, ship, emote, flag;

    // The list of one kind.
    const std::vector<ProfileItemEntity>& ListOf(ProfileItemType type) const;
    // The catalogue's item of that kind and id; none when it has no such item.
    std::optional<ProfileItemEntity> Find(ProfileItemType type, int32_t id) const;
};
BOOST_DESCRIBE_STRUCT(ProfileAvatarDataDriven, (), (avatar, frame, ship, emote, flag))

// The catalogue as the cosmetics table holds it under "avatarDatabase"; throws std::runtime_error naming the
// fault for a table that does not read, an item filed under another kind, an id twice in one kind or a price
// below 0.
ProfileAvatarDataDriven ReadProfileCatalogue(std::string_view cosmeticsJson);

// The battle deck of emotes holds this many.
inline constexpr std::size_t kEmoteDeckSize = 6;

// The gems the next rename card costs when the player has bought `changeNameAmount` - 1 before: 49, 99, 149...
int32_t RenameCardPrice(int32_t changeNameAmount);

// A display name holds 3 to 20 UTF-16 units of valid UTF-8 and no control character.
inline constexpr int32_t kDisplayNameMinUnits = 3;
inline constexpr int32_t kDisplayNameMaxUnits = 20;
int32_t Utf16Units(std::string_view utf8);
bool IsValidDisplayName(std::string_view name);
// The name without the white space at either end (space, tab, line and page breaks), as the rename popup trims it
// when its editing ends, and as the server takes a rename.
std::string_view TrimmedDisplayName(std::string_view name);

// The coins one gem buys when `gem` gems are changed at once: more at a time gives a better rate.
int32_t RateGemToCoin(int32_t gem);

}  // namespace Rules
