/*
 * Answers each lookup in two steps, from id to entry and from the entry's sprite name to the
 * atlas, and gives null when the atlas lacks the name. The pointers point into the config's own
 * tables, so they hold only while those stay unchanged.
 */
#include "client/social/cosmetics/avatar_configs.h"

namespace Game {

const std::string* EmoteAnimConfig::GetAnimClip(int32_t id) const {
    for (const Item& item : items)
        if (item.id == id) return &item.anim;
    return nullptr;
}

const std::string* EmoteAnimConfig::GetEmojSprite(int32_t id) const {
    for (const Item& item : items)
        if (item.id == id) return &item.representSprite;
    return nullptr;
}

ProfileItemEntity AvatarConfigs::FindItem(const std::vector<ProfileItemEntity>& list, int32_t id) {
    const ProfileItemEntity* lastFree = nullptr;
    for (const ProfileItemEntity& entity : list) {
        if (entity.id == id) return entity;
        // Each free entry replaces the one before it: with 1 free, 2 premium and 3 free, asking
        // for 9 gives 3.
        if (entity.sellType == ProfileSellType::FREE) lastFree = &entity;
    }
    if (lastFree) return *lastFree;
    return {};
}

const std::string* AvatarConfigs::GetSpriteInAtlas(const SpriteAtlas& atlas, const std::string& spriteName) {
    const auto found = atlas.sprites.find(spriteName);
    return found == atlas.sprites.end() ? nullptr : &*found;
}

const std::string* AvatarConfigs::GetAvatarSpriteById(int32_t avatarId) const {
    // FindItem's result dies with this statement, so the pointer has to be the atlas's string.
    return GetSpriteInAtlas(avatarAtlas, FindItem(avatarDatabase.avatar, avatarId).sprite);
}

const std::string* AvatarConfigs::GetAvatarFrameSpriteById(int32_t frameId) const {
    // Frames are listed apart but drawn from the avatars' atlas.
    return GetSpriteInAtlas(avatarAtlas, FindItem(avatarDatabase.frame, frameId).sprite);
}

const std::string* AvatarConfigs::GetShipSpriteById(int32_t shipId) const {
    return GetSpriteInAtlas(shipAtlas, FindItem(avatarDatabase.ship, shipId).sprite);
}

}  // namespace Game
