/*
 * Checks the cosmetics table: how an item's id leads to a picture, how a player's state marks an
 * item as used or unlocked, and how a faulty table is refused on loading. Configs builds a small
 * valid table in memory that most cases query or damage; one case loads the shipped table instead.
 * Pictures of avatars, frames and ships come from an atlas, a folder with a list of sprite names,
 * while emotes find theirs by id in a table of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "client/data/config/avatar_configs.h"
#include "platform/base/json_mapping.h"

namespace Game {
namespace {

// The sprite text also serves as the item's name.
ProfileItemEntity Item(int32_t id, ProfileItemType type, ProfileSellType sell, const char* sprite, int32_t price = 0) {
    return {.id = id, .type = type, .sellType = sell, .sprite = sprite, .priceGem = price, .name = sprite};
}

// Has to stay free of faults, as the refusal cases each damage a copy of it. Tests also reach
// items by position, for example avatar[1] for the owl, so reordering a list changes what they
// check.
AvatarConfigs Configs() {
    using enum ProfileItemType;
    AvatarConfigs c;
    c.avatarAtlas = {"ui/icons/avatars", {"fox", "owl", "cat", "gold_frame", "plain_frame"}};
    c.shipAtlas = {"ui/icons/ships", {"dart", "barge"}};
    // Two free avatars, 1 and 3, with a premium one between them, let a test tell a fallback to
    // the last free item from one to the first.
    c.avatarDatabase.avatar = {
        Item(1, AVATAR, ProfileSellType::FREE, "fox"), Item(2, AVATAR, ProfileSellType::PREMIUM, "owl", 50),
        Item(3, AVATAR, ProfileSellType::FREE, "cat"), Item(4, AVATAR, ProfileSellType::CLAN, "owl")};
    c.avatarDatabase.frame = {Item(1, AVATAR_FRAME, ProfileSellType::FREE, "plain_frame"),
                              Item(2, AVATAR_FRAME, ProfileSellType::PREMIUM, "gold_frame", 90)};
    c.avatarDatabase.ship = {Item(1, SHIP, ProfileSellType::FREE, "dart"),
                             Item(2, SHIP, ProfileSellType::PREMIUM, "barge", 70)};
    c.avatarDatabase.emote = {Item(3, EMOTE, ProfileSellType::FREE, "grin"),
                              Item(5, EMOTE, ProfileSellType::PREMIUM, "wave", 20)};
    // Joined to the emote list by id alone: 3 and 5 appear in both.
    c.emoteAnimConfig.items = {{3, "ui/icons/emotes/grin", EmoteClip::BOUNCE},
                               {5, "ui/icons/emotes/wave", EmoteClip::SPIN}};
    return c;
}

TEST(AvatarConfigs, AnIdFindsItsSpriteAndAMissingOneTheLastFreeItem) {
    const AvatarConfigs c = Configs();
    EXPECT_EQ(c.GetAvatarSpriteById(2), "ui/icons/avatars/owl");
    EXPECT_EQ(c.GetAvatarSpriteById(99), "ui/icons/avatars/cat") << "the last free avatar, not the first";
    // The list holds a single premium item, so id 1 is neither found nor replaced by a free one,
    // and a default item with id 0 comes back.
    const ProfileItemEntity none =
        AvatarConfigs::FindItem({Item(7, ProfileItemType::AVATAR, ProfileSellType::PREMIUM, "owl", 5)}, 1);
    EXPECT_EQ(none.id, 0) << "no free item";
    EXPECT_EQ(AvatarConfigs::GetSpriteInAtlas(c.avatarAtlas, none.sprite), std::nullopt) << "and so no sprite";
    // Frames come from the avatars' atlas, ships from their own.
    EXPECT_EQ(c.GetAvatarFrameSpriteById(2), "ui/icons/avatars/gold_frame");
    EXPECT_EQ(c.GetShipSpriteById(2), "ui/icons/ships/barge");
    AvatarConfigs swapped = c;
    // The item and the folder stay, but a sprite counts only when the atlas lists it, so no path
    // is put together for "barge".
    swapped.shipAtlas.sprites.clear();
    EXPECT_EQ(swapped.GetShipSpriteById(2), std::nullopt);
    EXPECT_EQ(c.GetPlayerAvatarFrameSprite({.avatar = 1, .avatarFrame = 2, .ship = 1}), "ui/icons/avatars/gold_frame");
}

TEST(AvatarConfigs, AnItemsPictureAndClipFollowItsTypeAndItsStateThePlayer) {
    const AvatarConfigs c = Configs();
    const ProfileItemEntity& owl = c.avatarDatabase.avatar[1];
    const ProfileItemEntity& wave = c.avatarDatabase.emote[1];
    EXPECT_EQ(c.SprIcon(owl), "ui/icons/avatars/owl");
    EXPECT_EQ(c.SprIcon(wave), "ui/icons/emotes/wave");
    EXPECT_EQ(c.AnimIcon(wave), EmoteClip::SPIN);
    EXPECT_EQ(c.AnimIcon(owl), std::nullopt);
    // A flag gets no picture even though "fox" is a name the avatar atlas holds: the type decides
    // where to look.
    EXPECT_EQ(c.SprIcon(Item(1, ProfileItemType::FLAG, ProfileSellType::FREE, "fox")), std::nullopt);
    // For an emote the id is looked up, not the sprite, and 9 has no entry in the emote table.
    EXPECT_EQ(c.SprIcon(Item(9, ProfileItemType::EMOTE, ProfileSellType::FREE, "x")), std::nullopt);

    // Wears avatar 2 and owns it, and has emote 3 in the deck without owning it, so use and
    // ownership can be told apart.
    PlayerCosmetics player{.avatar = 2, .emotes = {3}, .ownedAvatars = {2}};
    EXPECT_TRUE(IsUse(owl, player));
    EXPECT_TRUE(IsUnlock(owl, player)) << "owned";
    EXPECT_FALSE(IsUse(wave, player));
    EXPECT_FALSE(IsUnlock(wave, player)) << "neither free nor owned";
    EXPECT_TRUE(IsUse(c.avatarDatabase.emote[0], player)) << "in the deck";
    EXPECT_TRUE(IsUnlock(c.avatarDatabase.emote[0], player)) << "free";
    player.ownedEmotes = {5};
    EXPECT_TRUE(IsUnlock(wave, player));
}

TEST(EmoteAnimConfig, TheFirstItemOfAnIdAnswersAndAMissingIdNothing) {
    AvatarConfigs c = Configs();
    // A second entry for id 3, placed at the end, must not hide the first.
    c.emoteAnimConfig.items.push_back({3, "ui/icons/emotes/late", EmoteClip::SHAKE});
    ASSERT_NE(c.emoteAnimConfig.GetEmojSprite(3), nullptr);
    EXPECT_EQ(*c.emoteAnimConfig.GetEmojSprite(3), "ui/icons/emotes/grin");
    EXPECT_EQ(*c.emoteAnimConfig.GetAnimClip(3), EmoteClip::BOUNCE);
    EXPECT_EQ(c.emoteAnimConfig.GetAnimClip(4), nullptr);
    EXPECT_EQ(c.emoteAnimConfig.GetEmojSprite(4), nullptr);
}

TEST(AvatarConfigs, TheShippedTableLoadsAndNamesAPictureForEveryEmoteOfTheDeck) {
    const AvatarConfigs shipped = AvatarConfigs::Load(std::filesystem::path(FRACAS_CONTENT_FILES) / "tables");
    EXPECT_EQ(shipped.emoteAnimConfig.items.size(), 30u);
    // Ids 11 to 40 inclusive are 30 emotes, the same number as the entries counted above, so the
    // table has no room for extra ones.
    for (int32_t id = 11; id <= 40; ++id) EXPECT_NE(shipped.emoteAnimConfig.GetEmojSprite(id), nullptr) << id;
    EXPECT_FALSE(shipped.avatarDatabase.avatar.empty());
    EXPECT_TRUE(shipped.GetAvatarSpriteById(0)) << "a player without an avatar shows a free one";
    EXPECT_TRUE(shipped.GetShipSpriteById(0));
}

TEST(AvatarConfigs, AFaultyTableIsRefusedWithEveryFaultNamed) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // the table to spoil as its argument.
        void (*damage)(AvatarConfigs&);
        const char* says;
    };
    const Case cases[] = {
        {"a frame in the avatar list",
         [](AvatarConfigs& c) { c.avatarDatabase.avatar[0].type = ProfileItemType::AVATAR_FRAME; },
         "avatar 1 is of type AVATAR_FRAME, not AVATAR"},
        {"an id twice", [](AvatarConfigs& c) { c.avatarDatabase.ship[1].id = 1; }, "ship 1 is listed twice"},
        {"a sprite outside the atlas", [](AvatarConfigs& c) { c.avatarDatabase.ship[0].sprite = "fox"; },
         "ship 1 shows 'fox', which ui/icons/ships does not hold"},
        {"a gem item without a price", [](AvatarConfigs& c) { c.avatarDatabase.frame[1].priceGem = 0; },
         "frame 2 is sold for gems but has no price"},
        {"an emote the match cannot send", [](AvatarConfigs& c) { c.emoteAnimConfig.items[0].id = 201; },
         "emote picture 201 has an id outside 1 to 200"},
        {"an emote without a picture", [](AvatarConfigs& c) { c.emoteAnimConfig.items.pop_back(); },
         "emote 5 has no picture in the emote table"},
    };
    // The undamaged table must pass first, so that a refusal below can be put down to the damage
    // made.
    EXPECT_TRUE(AvatarConfigs::Check(Configs()).empty());
    for (const Case& c : cases) {
        // A fresh table for each case keeps one damage from leaking into the next.
        AvatarConfigs table = Configs();
        c.damage(table);
        try {
            // Writing the table out and reading it back sends the damage through the same parsing
            // as a JSON text from elsewhere. The second argument is the name used in error
            // messages.
            AvatarConfigs::FromJson(Base::WriteJson(table), "cosmetics.json");
            ADD_FAILURE() << c.what << " is taken";
        } catch (const std::runtime_error& e) {
            // Searched for inside the message, not compared whole, because one damage can cause
            // several faults: changing emote picture 3 to id 201 also leaves emote 3 without a
            // picture.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
        }
    }
    try {
        // A number stands where the folder's text belongs, so reading itself fails, and the error
        // must still begin its account with the name of the source.
        AvatarConfigs::FromJson(R"({"avatarAtlas": {"folder": 7}})", "cosmetics.json");
        ADD_FAILURE() << "a malformed table is taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cosmetics.json: "), std::string::npos) << e.what();
    }
    EXPECT_THROW(AvatarConfigs::Load("/nonexistent"), std::runtime_error);
}

}  // namespace
}  // namespace Game
