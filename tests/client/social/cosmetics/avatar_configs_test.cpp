/*
 * Checks how profile item ids and emote ids resolve to sprite names. An item id is first looked up
 * in its own list, falling back to a free item, and the sprite it names must then be present in
 * the matching atlas. Emote ids have no such fallback, so an unknown one gives null.
 */
#include <gtest/gtest.h>

#include "client/social/cosmetics/avatar_configs.h"

namespace Game {
namespace {

ProfileItemEntity Item(int32_t id, ProfileSellType sell, const char* sprite) {
    ProfileItemEntity item;
    item.id = id;
    item.sellType = sell;
    item.sprite = sprite;
    return item;
}

AvatarConfigs Configs() {
    AvatarConfigs c;
    c.avatarAtlas.sprites = {"fox", "owl", "cat", "gold_frame", "plain_frame"};
    c.shipAtlas.sprites = {"dart", "barge"};
    // Ids are unique only within one list, so id 2 is an avatar, a frame and a ship. The last
    // avatar is a CLAN item, which makes the last free one (3, "cat") differ from the last in the
    // list.
    c.avatarDatabase.avatar = {Item(1, ProfileSellType::FREE, "fox"), Item(2, ProfileSellType::PREMIUM, "owl"),
                               Item(3, ProfileSellType::FREE, "cat"), Item(4, ProfileSellType::CLAN, "owl")};
    c.avatarDatabase.frame = {Item(1, ProfileSellType::FREE, "plain_frame"),
                              Item(2, ProfileSellType::PREMIUM, "gold_frame")};
    c.avatarDatabase.ship = {Item(1, ProfileSellType::FREE, "dart"), Item(2, ProfileSellType::PREMIUM, "barge")};
    // Id 3 appears twice so that a lookup returning the later entry would be noticed.
    c.emoteAnimConfig.items = {{3, "grin", "grin_anim"}, {5, "wave", "wave_anim"}, {3, "late", "late_anim"}};
    return c;
}

TEST(AvatarConfigs, AnIdFindsItsSpriteAndAMissingOneTheLastFreeItem) {
    const AvatarConfigs c = Configs();
    ASSERT_NE(c.GetAvatarSpriteById(2), nullptr);
    EXPECT_EQ(*c.GetAvatarSpriteById(2), "owl");
    ASSERT_NE(c.GetAvatarSpriteById(99), nullptr);
    EXPECT_EQ(*c.GetAvatarSpriteById(99), "cat") << "the last free avatar, not the first";
    EXPECT_EQ(AvatarConfigs::FindItem({Item(7, ProfileSellType::PREMIUM, "owl")}, 1).id, 0) << "no free item";
    EXPECT_EQ(AvatarConfigs::GetSpriteInAtlas(c.avatarAtlas, ""), nullptr) << "and so no sprite";
    // Frames come from the avatars' atlas, ships from their own.
    ASSERT_NE(c.GetAvatarFrameSpriteById(2), nullptr);
    EXPECT_EQ(*c.GetAvatarFrameSpriteById(2), "gold_frame");
    ASSERT_NE(c.GetShipSpriteById(2), nullptr);
    EXPECT_EQ(*c.GetShipSpriteById(2), "barge");
    // Works on a copy whose ship list is intact: item 2 is still found, but its sprite is no
    // longer in the atlas, so the result is null.
    AvatarConfigs swapped = c;
    swapped.shipAtlas.sprites.clear();
    EXPECT_EQ(swapped.GetShipSpriteById(2), nullptr);
}

TEST(EmoteAnimConfig, TheFirstItemOfAnIdAnswersAndAMissingIdNothing) {
    const AvatarConfigs c = Configs();
    ASSERT_NE(c.emoteAnimConfig.GetEmojSprite(3), nullptr);
    EXPECT_EQ(*c.emoteAnimConfig.GetEmojSprite(3), "grin");
    EXPECT_EQ(*c.emoteAnimConfig.GetAnimClip(3), "grin_anim");
    EXPECT_EQ(c.emoteAnimConfig.GetAnimClip(4), nullptr);
    EXPECT_EQ(c.emoteAnimConfig.GetEmojSprite(4), nullptr);
}

}  // namespace
}  // namespace Game
