// The menu's sprite look-up: sprite kinds, amounts and places to the names of the theme's sprites. A kind the
// configuration lacks is the error sprite.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "client/data/localization/localization_utils.h"
#include "client/data/player/quest_kinds.h"
#include "client/data/shop/item_type.h"
#include "platform/base/enum_names.h"
#include "platform/base/fields.h"
#include "platform/engine/ui/theme.h"

namespace Game {

#define GAME_SPRITE_TYPES(X, XAt)                                                                                 \
    XAt(COIN_1, 5) X(COIN_199) X(COIN_799) X(COIN_1K7) X(COIN_9K9) X(COIN_54K9) X(COIN_55K) X(GEM_1) X(GEM_159)   \
        X(GEM_649) X(GEM_4K9) X(GEM_11K9) X(GEM_12K) XAt(HEALTH_MAIN_PLAYER, 54) X(HEALTH_PLAYER) X(HEALTH_ENEMY) \
            X(SPRITE_TOGGGLE_ACTIVE) X(SPRITE_TOGGLE_DEACTIVE) X(SPRITE_PROCESS_NORMAL) X(SPRITE_PROCESS_DONE)    \
                X(SPRITE_DISABLE_BUTTON) X(SPRITE_RED_BUTTON) X(SPRITE_GREEN_BUTTON) X(SPRITE_BLUE_BUTTON)        \
                    X(SPRITE_YELLOW_BUTTON) X(SPRITE_MAX_PROCESS) X(SPR_COIN) X(SPR_GEM) X(SPR_TICKET)            \
                        X(SPRITE_GIFT_BOX_BG_NOT_COMPLETE) X(SPRITE_GIFT_BOX_BG_COMPLETE)                         \
                            XAt(SPRITE_EQUIPMENT_DEFAULT, 81) X(SPRITE_ICON_COIN) X(SPRITE_ICON_GEM)              \
                                XAt(SPR_BIG_COIN, 100) X(SPR_BIG_GEM) X(SPR_HERO_CARD) X(SPR_SKILL_CARD)          \
                                    X(SPR_EQUIPMENTS_CARD) X(SPR_CARD_SYMBOL) X(SPR_EQUIPMENT_SYMBOL)             \
                                        X(SPR_MINE_MESSAGE_BUBBLE) X(SPR_OTHER_MESSAGE_BUBBLE)                    \
                                            XAt(CHAT_MESSAGE_ICON_FRIEND, 200) X(CHAT_MESSAGE_ICON_COUNTRY)       \
                                                X(CHAT_MESSAGE_ICON_GUILD) XAt(BATTLE_KEY_ICON, 300)
BASE_LISTED_ENUM(SpriteType, int32_t, GAME_SPRITE_TYPES)

struct SpriteConfig {
    SpriteType type{};
    std::string spriteResource;
};
BOOST_DESCRIBE_STRUCT(SpriteConfig, (), (type, spriteResource))

// The look a disabled button or locked icon takes: how far its colours go towards grey (0 none, 1 greys only).
struct GreyMaterial {
    float grey = 1.0f;
};
BOOST_DESCRIBE_STRUCT(GreyMaterial, (), (grey))

// The icon of an item kind, of a hero stat, of a daily quest's kind and of a daily gift's kind; the files give
// the kinds by their numbers.
struct SpriteItemSysbolConfig {
    TypeItemInGame type = TypeItemInGame::NONE;
    std::string sprIcon;
};
BOOST_DESCRIBE_STRUCT(SpriteItemSysbolConfig, (), (type, sprIcon))

struct SprHeroStatsConfig {
    HeroStatsType type = HeroStatsType::Damage;
    std::string sprIcon;
};
BOOST_DESCRIBE_STRUCT(SprHeroStatsConfig, (), (type, sprIcon))

struct DailyQuestIcon {
    QuestType type = QuestType::NONE;
    std::string sprite;
};
BOOST_DESCRIBE_STRUCT(DailyQuestIcon, (), (type, sprite))

struct GiftIcon {
    int32_t type = 0;
    std::string sprite;
};
BOOST_DESCRIBE_STRUCT(GiftIcon, (), (type, sprite))

// A picture by the name callers ask for it under.
struct NamedSprite {
    std::string name;
    std::string sprite;
};
BOOST_DESCRIBE_STRUCT(NamedSprite, (), (name, sprite))

// The menu sprite configuration as the content gives it (content/ui/sprites.yaml); every picture is a sprite of
// the interface bundle. A colour or list left out keeps the configuration's own.
struct SpriteConfigFile {
    GreyMaterial disableMat;
    std::string sprError;
    std::string strError;
    std::string sprAvatarError;
    std::vector<SpriteConfig> sprConfigs;
    std::vector<SpriteItemSysbolConfig> arraySprItemSysbol;
    std::vector<std::string> sprBackgroundByRare;
    std::vector<std::string> arraySprHeroRare = std::vector<std::string>(3);
    std::vector<std::string> arrayStrRare = std::vector<std::string>(3);
    std::vector<std::string> arraySprAvatar;
    std::vector<std::string> sprBackground, sprLines, sprCardBoxOfRare, sprCardRare, sprTopLeaderboard, arrowAttribute,
        sprSysbolOfCard, arrayBattleBoxImage, arrayPygImage;
    std::vector<Engine::ThemeColor> colorRare = std::vector<Engine::ThemeColor>(3, Engine::ThemeColor{0, 0, 0, 0});
    std::vector<Engine::ThemeColor> teamColor = std::vector<Engine::ThemeColor>(12, Engine::ThemeColor{0, 0, 0, 0});
    std::vector<SprHeroStatsConfig> arraySprHeroStatsConfig;
    std::vector<GiftIcon> giftIcons;
    std::vector<DailyQuestIcon> dailyQuestIcons;
    std::vector<NamedSprite> clanQuestIcon;
    std::vector<Engine::ThemeColor> colorTabButton = std::vector<Engine::ThemeColor>(2, Engine::ThemeColor{0, 0, 0, 0});
    Engine::ThemeColor RedColor{255, 0, 0}, GreenColor{0, 255, 0}, BlueText{0, 0, 0, 0}, RedText{0, 0, 0, 0},
        GreenText{0, 0, 0, 0}, YellowText{0, 0, 0, 0};
};
BOOST_DESCRIBE_STRUCT(SpriteConfigFile, (),
                      (disableMat, sprError, strError, sprAvatarError, sprConfigs, arraySprItemSysbol,
                       sprBackgroundByRare, arraySprHeroRare, arrayStrRare, arraySprAvatar, sprBackground, sprLines,
                       sprCardBoxOfRare, sprCardRare, sprTopLeaderboard, arrowAttribute, sprSysbolOfCard,
                       arrayBattleBoxImage, arrayPygImage, colorRare, teamColor, arraySprHeroStatsConfig, giftIcons,
                       dailyQuestIcons, clanQuestIcon, colorTabButton, RedColor, GreenColor, BlueText, RedText,
                       GreenText, YellowText))

// What both sprite configurations share: the sprite of each kind, the error picture for a kind they lack, and
// the lines by number.
class SpriteLookup {
public:
    std::string sprError;
    std::vector<SpriteConfig> sprConfigs;
    std::vector<std::string> sprLines;

    // Builds the look-up afresh from sprConfigs in order; the first entry of a kind wins.
    void LoadAll();
    // The error picture (logged) for a kind the look-up lacks.
    const std::string& GetSprite(SpriteType kind) const;
    // The last line past the end.
    std::string GetLine(std::size_t index) const;

private:
    std::map<SpriteType, std::string> dictionarySprite_;
};

// The match's sprite configuration as the content gives it (content/ui/match_sprites.yaml); a colour left out
// keeps the configuration's own.
struct SpriteConfigInGamesFile {
    GreyMaterial disableMat;
    std::string sprError;
    std::vector<SpriteConfig> sprConfigs;
    std::vector<std::string> sprLines;
    Engine::ThemeColor TeamRedColor{255, 0, 0}, TeamBlueColor{0, 0, 255}, MineColor{0, 255, 0},
        MainTempHeathColor{0, 255, 0}, AllyTempHeathColor{0, 0, 255}, EnemyTempHeathColor{255, 0, 0},
        DisableColor{255, 0, 0}, EnableColor{0, 255, 0};
};
BOOST_DESCRIBE_STRUCT(SpriteConfigInGamesFile, (),
                      (disableMat, sprError, sprConfigs, sprLines, TeamRedColor, TeamBlueColor, MineColor,
                       MainTempHeathColor, AllyTempHeathColor, EnemyTempHeathColor, DisableColor, EnableColor))

// The match's sprite configuration, filled when a match has loaded: its sprites and the colours of teams, of
// the player's own things, of the health bars' recent damage and of the enabled and disabled look.
class SpriteConfigInGames : public SpriteLookup {
public:
    // The configuration of a file, its look-up filled.
    static SpriteConfigInGames FromFile(const SpriteConfigInGamesFile& file);

    // The look of the match's disabled buttons.
    GreyMaterial disableMat;
    glm::vec4 TeamRedColor{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 TeamBlueColor{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 MineColor{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 MainTempHeathColor{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 AllyTempHeathColor{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 EnemyTempHeathColor{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 DisableColor{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 EnableColor{0.0f, 1.0f, 0.0f, 1.0f};
};

// The menu's sprite configuration: the pictures and colours of kinds, rarities, amounts, places and ids.
class SpriteConfigs : public SpriteLookup {
public:
    // Where the avatars' pictures are, by name.
    static constexpr std::string_view kAvatarFolder = "ui/icons/avatars/";

    // The configuration of a file, its look-up filled.
    static SpriteConfigs FromFile(const SpriteConfigFile& file);

    GreyMaterial disableMat;
    // The text shown where a text is missing.
    std::string strError;
    std::string sprAvatarError;
    std::vector<SpriteItemSysbolConfig> arraySprItemSysbol;
    // By rarity, piggy, box or avatar number from 0.
    std::vector<std::string> sprBackgroundByRare;
    std::vector<std::string> arraySprHeroRare = std::vector<std::string>(3);
    // The text key of each rarity's name.
    std::vector<std::string> arrayStrRare = std::vector<std::string>(3);
    std::vector<std::string> arraySprAvatar;
    std::vector<std::string> sprBackground;
    std::vector<std::string> sprCardBoxOfRare, sprCardRare;
    // The medals of the first places.
    std::vector<std::string> sprTopLeaderboard;
    // A stat going up, then going down.
    std::vector<std::string> arrowAttribute;
    std::vector<std::string> sprSysbolOfCard;
    std::vector<std::string> arrayBattleBoxImage, arrayPygImage;
    std::vector<glm::vec4> colorRare = std::vector<glm::vec4>(3, glm::vec4(0.0f));
    // The colour of each team of a many-team match, team 1 first.
    std::vector<glm::vec4> teamColor = std::vector<glm::vec4>(12, glm::vec4(0.0f));
    std::vector<SprHeroStatsConfig> arraySprHeroStatsConfig;
    // By gift kind and by quest kind.
    std::vector<GiftIcon> giftIcons;
    std::vector<DailyQuestIcon> dailyQuestIcons;
    // The clan quests' icons by their names.
    std::vector<NamedSprite> clanQuestIcon;
    // The tab colour, then the colour of the other buttons.
    std::vector<glm::vec4> colorTabButton = std::vector<glm::vec4>(2, glm::vec4(0.0f));
    glm::vec4 RedColor{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 GreenColor{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 BlueText{0.0f}, RedText{0.0f}, GreenText{0.0f}, YellowText{0.0f};

    // The kind of pile of coins or gems an amount shows; an amount below 1 shows the largest.
    static SpriteType CoinPileKind(int32_t amount);
    static SpriteType GemPileKind(int32_t amount);
    // The picture of that pile.
    const std::string& GetCoinImage(int32_t amount) const { return GetSprite(CoinPileKind(amount)); }
    const std::string& GetGemImage(int32_t amount) const { return GetSprite(GemPileKind(amount)); }
    // 1 coins, 2 gems; none otherwise.
    std::string GetSprCurrency(int32_t currency) const;
    // The medal of a place from 1; none below or past the medals.
    std::string GetTopLeaderboardSpr(int32_t place) const;
    // The first background past the end.
    std::string GetBackground(std::size_t index) const;
    // "RRGGBBAA".
    static std::string GetColorHex(glm::vec4 colour);

    // The first icon of the kind; none (logged) without one.
    std::string GetSpriteItemInGame(TypeItemInGame itemType) const;
    // The first icon of the stat; throws std::invalid_argument without one.
    std::string GetSprHeroStats(HeroStatsType statType) const;
    // The entry of the number; none (logged) outside the list.
    std::string GetCardBGByRare(int32_t rare) const { return Entry(sprBackgroundByRare, rare, "card background"); }
    std::string GetPygImage(int32_t id) const { return Entry(arrayPygImage, id, "piggy"); }
    std::string GetBattleBoxImage(int32_t boxId) const { return Entry(arrayBattleBoxImage, boxId, "battle box"); }
    // The entry of the number; the error picture outside the list.
    std::string GetHeroRareSpr(int32_t rare) const { return EntryOr(arraySprHeroRare, rare, sprError); }
    std::string GetSpriteRare(int32_t rare) const { return EntryOr(sprCardRare, rare, sprError); }
    std::string GetAvatar(int32_t index) const { return EntryOr(arraySprAvatar, index, sprAvatarError); }
    // The avatar picture of that name in kAvatarFolder ("fox"), when the configuration ships it; the avatar
    // error picture otherwise.
    std::string GetAvatar(std::string_view name) const;
    // None past the end.
    std::string GetBackgroundCardBox(int32_t rare) const { return EntryOr(sprCardBoxOfRare, rare, {}); }
    // Transparent black outside the list.
    glm::vec4 GetColorRare(int32_t rare) const;
    // Both colours are transparent black until two are given.
    glm::vec4 GetColorButtonTab(bool isTab);
    // The clan quest icon of that name; none without one.
    std::string GetClanQuestIcon(std::string_view name) const;

private:
    static std::string Entry(const std::vector<std::string>& list, int32_t index, const char* what);
    static std::string EntryOr(const std::vector<std::string>& list, int32_t index, const std::string& otherwise);
};

}  // namespace Game
