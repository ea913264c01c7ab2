// The menu's sprite look-up: sprite kinds, amounts and places to the names of the theme's sprites. A kind the
// configuration lacks is the error sprite.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/base/enum_names.h"
#include "platform/base/fields.h"
#include "platform/engine/render/material.h"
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

// The menu sprite configuration as the content gives it (content/ui/sprites.yaml): the error pictures and the
// sprite of each kind, the interface's own sprite names.
struct SpriteConfigFile {
    std::string sprError;
    std::string sprAvatarError;
    std::vector<SpriteConfig> sprConfigs;
};
BOOST_DESCRIBE_STRUCT(SpriteConfigFile, (), (sprError, sprAvatarError, sprConfigs))

// An icon of an item kind or of a hero stat, by the kind's number.
struct NumberedSprite {
    int32_t type = 0;
    std::string sprite;
};

// What both sprite configurations share: the sprite of each kind, the error picture for a kind they lack, and
// the lines by number.
class SpriteLookup {
public:
    std::string sprError;
    std::vector<SpriteConfig> sprConfigs;
    std::vector<std::string> sprLines;

    // Fills the look-up in order; the first entry of a kind wins.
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
    std::string sprError;
    std::vector<SpriteConfig> sprConfigs;
    std::vector<std::string> sprLines;
    Engine::ThemeColor TeamRedColor{255, 0, 0}, TeamBlueColor{0, 0, 255}, MineColor{0, 255, 0},
        MainTempHeathColor{0, 255, 0}, AllyTempHeathColor{0, 0, 255}, EnemyTempHeathColor{255, 0, 0},
        DisableColor{255, 0, 0}, EnableColor{0, 255, 0};
};
BOOST_DESCRIBE_STRUCT(SpriteConfigInGamesFile, (),
                      (sprError, sprConfigs, sprLines, TeamRedColor, TeamBlueColor, MineColor, MainTempHeathColor,
                       AllyTempHeathColor, EnemyTempHeathColor, DisableColor, EnableColor))

// The match's sprite configuration, filled when a match has loaded: its sprites and the colours of teams, of
// the player's own things, of the health bars' recent damage and of the enabled and disabled look.
class SpriteConfigInGames : public SpriteLookup {
public:
    // The configuration of a file, its look-up filled.
    static SpriteConfigInGames FromFile(const SpriteConfigInGamesFile& file);

    glm::vec4 TeamRedColor{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 TeamBlueColor{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 MineColor{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 MainTempHeathColor{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 AllyTempHeathColor{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 EnemyTempHeathColor{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 DisableColor{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 EnableColor{0.0f, 1.0f, 0.0f, 1.0f};
};

class SpriteConfigs : public SpriteLookup {
public:
    // The configuration of a file, its look-up filled.
    static SpriteConfigs FromFile(const SpriteConfigFile& file);

    std::string sprAvatarError;
    std::vector<std::string> sprTopLeaderboard;
    std::vector<std::string> sprBackground;
    std::vector<NumberedSprite> arraySprItemSysbol;
    std::vector<NumberedSprite> arraySprHeroStatsConfig;
    // By rarity, piggy or box number from 0.
    std::vector<std::string> arraySprCardBG, arraySprPygImage, arraySprBattleBox, arraySprHeroRare, sprCardRare,
        arraySprAvatar, sprCardBoxOfRare;
    std::vector<glm::vec4> colorRare;
    // The material of a 3D card of each rarity.
    std::vector<Engine::Material> rareMaterials;
    // The tab colour, then the colour of the other buttons.
    std::vector<glm::vec4> colorTabButton;

    // The pile of coins or gems an amount shows; an amount below 1 shows the largest.
    static SpriteType GetCoinImage(int32_t amount);
    static SpriteType GetGemImage(int32_t amount);
    // 1 coins, 2 gems; none otherwise.
    std::string GetSprCurrency(int32_t currency) const;
    // The medal of a place from 1; none below or past the medals.
    std::string GetTopLeaderboardSpr(int32_t place) const;
    // The first background past the end.
    std::string GetBackground(std::size_t index) const;
    // "RRGGBBAA".
    static std::string GetColorHex(glm::vec4 colour);

    // The first icon of the kind; none (logged) without one.
    std::string GetSpriteItemInGame(int32_t itemType) const;
    // The first icon of the stat; throws std::invalid_argument without one.
    std::string GetSprHeroStats(int32_t statType) const;
    // The entry of the number; none (logged) outside the list.
    std::string GetCardBGByRare(int32_t rare) const { return Entry(arraySprCardBG, rare, "card background"); }
    std::string GetPygImage(int32_t id) const { return Entry(arraySprPygImage, id, "piggy"); }
    std::string GetBattleBoxImage(int32_t boxId) const { return Entry(arraySprBattleBox, boxId, "battle box"); }
    // The entry of the number; the error picture outside the list.
    std::string GetHeroRareSpr(int32_t rare) const { return EntryOr(arraySprHeroRare, rare, sprError); }
    std::string GetSpriteRare(int32_t rare) const { return EntryOr(sprCardRare, rare, sprError); }
    std::string GetAvatar(int32_t index) const { return EntryOr(arraySprAvatar, index, sprAvatarError); }
    // None past the end.
    std::string GetBackgroundCardBox(int32_t rare) const { return EntryOr(sprCardBoxOfRare, rare, {}); }
    // Transparent black outside the list.
    glm::vec4 GetColorRare(int32_t rare) const;
    // None outside the list.
    const Engine::Material* GetRareMat(int32_t rare) const;
    // Both colours are transparent black until two are given.
    glm::vec4 GetColorButtonTab(bool isTab);

private:
    static std::string Entry(const std::vector<std::string>& list, int32_t index, const char* what);
    static std::string EntryOr(const std::vector<std::string>& list, int32_t index, const std::string& otherwise);
};

// Makes `sprites` the configuration the menu's helpers show their sprites from (UIUtil::Sprites); null for none.
// It must outlive its use.
void UseMenuSprites(const SpriteConfigs* sprites);

}  // namespace Game
