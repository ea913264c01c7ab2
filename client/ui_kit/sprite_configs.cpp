/*
 * Turns loaded picture and colour settings into objects the interface can ask for sprites and
 * colours. Each FromFile copies the lists, converts the theme colours to vectors and then calls
 * LoadAll, which indexes the sprites by kind for GetSprite. The other lookups read the copied
 * lists directly, by position, name or type. What a miss gives differs from one lookup to the
 * next: an error picture, an empty string, a neighbouring entry, a transparent colour or an
 * exception, so a caller has to know which one it is using.
 */
#include "client/ui_kit/sprite_configs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "client/common/helper.h"
#include "platform/engine/ui/theme_colour.h"

namespace Game {

namespace {

// Keeps the order of the list, since colours are later picked by position, as GetColorRare and
// GetColorButtonTab do.
std::vector<glm::vec4> Colours(const std::vector<Engine::ThemeColor>& colours) {
    std::vector<glm::vec4> out;
    out.reserve(colours.size());
    for (const Engine::ThemeColor& c : colours) out.push_back(Engine::ToColour(c));
    return out;
}

}  // namespace

SpriteConfigs SpriteConfigs::FromFile(const SpriteConfigFile& file) {
    SpriteConfigs config;
    config.disableMat = file.disableMat;
    config.sprError = file.sprError;
    config.strError = file.strError;
    config.sprAvatarError = file.sprAvatarError;
    config.sprConfigs = file.sprConfigs;
    config.arraySprItemSysbol = file.arraySprItemSysbol;
    config.sprBackgroundByRare = file.sprBackgroundByRare;
    config.arraySprHeroRare = file.arraySprHeroRare;
    config.arrayStrRare = file.arrayStrRare;
    config.arraySprAvatar = file.arraySprAvatar;
    config.sprBackground = file.sprBackground;
    config.sprLines = file.sprLines;
    config.sprCardBoxOfRare = file.sprCardBoxOfRare;
    config.sprCardRare = file.sprCardRare;
    config.sprTopLeaderboard = file.sprTopLeaderboard;
    config.arrowAttribute = file.arrowAttribute;
    config.sprSysbolOfCard = file.sprSysbolOfCard;
    config.arrayBattleBoxImage = file.arrayBattleBoxImage;
    config.arrayPygImage = file.arrayPygImage;
    config.colorRare = Colours(file.colorRare);
    config.teamColor = Colours(file.teamColor);
    config.arraySprHeroStatsConfig = file.arraySprHeroStatsConfig;
    config.giftIcons = file.giftIcons;
    config.dailyQuestIcons = file.dailyQuestIcons;
    config.clanQuestIcon = file.clanQuestIcon;
    config.colorTabButton = Colours(file.colorTabButton);
    config.RedColor = Engine::ToColour(file.RedColor);
    config.GreenColor = Engine::ToColour(file.GreenColor);
    config.BlueText = Engine::ToColour(file.BlueText);
    config.RedText = Engine::ToColour(file.RedText);
    config.GreenText = Engine::ToColour(file.GreenText);
    config.YellowText = Engine::ToColour(file.YellowText);
    // Has to follow the copy of sprConfigs, from which the index is built; before it, GetSprite
    // would find nothing and answer sprError for every kind.
    config.LoadAll();
    return config;
}

SpriteConfigInGames SpriteConfigInGames::FromFile(const SpriteConfigInGamesFile& file) {
    SpriteConfigInGames config;
    config.disableMat = file.disableMat;
    config.sprError = file.sprError;
    config.sprConfigs = file.sprConfigs;
    config.sprLines = file.sprLines;
    config.TeamRedColor = Engine::ToColour(file.TeamRedColor);
    config.TeamBlueColor = Engine::ToColour(file.TeamBlueColor);
    config.MineColor = Engine::ToColour(file.MineColor);
    config.MainTempHeathColor = Engine::ToColour(file.MainTempHeathColor);
    config.AllyTempHeathColor = Engine::ToColour(file.AllyTempHeathColor);
    config.EnemyTempHeathColor = Engine::ToColour(file.EnemyTempHeathColor);
    config.DisableColor = Engine::ToColour(file.DisableColor);
    config.EnableColor = Engine::ToColour(file.EnableColor);
    config.LoadAll();
    return config;
}

// Clearing first lets a second call rebuild the index from the current sprConfigs. emplace doesn't
// overwrite, so when a kind is listed twice the first entry wins.
void SpriteLookup::LoadAll() {
    dictionarySprite_.clear();
    for (const SpriteConfig& entry : sprConfigs) dictionarySprite_.emplace(entry.type, entry.spriteResource);
}

// Answers a reference into this object, either to the index or to sprError, so it must not be kept
// past the object's life or another LoadAll. A missing kind is logged.
const std::string& SpriteLookup::GetSprite(SpriteType kind) const {
    auto found = dictionarySprite_.find(kind);
    if (found != dictionarySprite_.end()) return found->second;
    CommonLog::LogFormat("no sprite of kind {}", kind);
    return sprError;
}

// Both ends of each band are inclusive: 199 coins give COIN_199, 200 give COIN_799, and 55000 or
// more reach the last return.
SpriteType SpriteConfigs::CoinPileKind(int32_t amount) {
    if (amount == 1) return SpriteType::COIN_1;
    if (amount >= 2 && amount <= 199) return SpriteType::COIN_199;
    if (amount >= 200 && amount <= 799) return SpriteType::COIN_799;
    if (amount >= 800 && amount <= 1799) return SpriteType::COIN_1K7;
    if (amount >= 1800 && amount <= 9999) return SpriteType::COIN_9K9;
    if (amount >= 10000 && amount <= 54999) return SpriteType::COIN_54K9;
    return SpriteType::COIN_55K;
}

// Works as CoinPileKind does but with its own limits: 159 gems give GEM_159, 160 give GEM_649, and
// 12000 or more give GEM_12K.
SpriteType SpriteConfigs::GemPileKind(int32_t amount) {
    if (amount == 1) return SpriteType::GEM_1;
    if (amount >= 2 && amount <= 159) return SpriteType::GEM_159;
    if (amount >= 160 && amount <= 649) return SpriteType::GEM_649;
    if (amount >= 650 && amount <= 4999) return SpriteType::GEM_4K9;
    if (amount >= 5000 && amount <= 11999) return SpriteType::GEM_11K9;
    return SpriteType::GEM_12K;
}

std::string SpriteConfigs::GetSprCurrency(int32_t currency) const {
    if (currency == 1) return GetSprite(SpriteType::SPRITE_ICON_COIN);
    if (currency == 2) return GetSprite(SpriteType::SPRITE_ICON_GEM);
    return {};
}

// Places count from 1, so place 1 reads element 0. Place 0, a negative one or one past the list
// gives an empty string, unlogged.
std::string SpriteConfigs::GetTopLeaderboardSpr(int32_t place) const {
    if (place < 1 || place > static_cast<int32_t>(sprTopLeaderboard.size())) return {};
    return sprTopLeaderboard[static_cast<std::size_t>(place - 1)];
}

// An index past the end takes the last line: with three lines, index 7 gives the third. The empty
// check must come first, because size() - 1 would wrap round on an empty list.
std::string SpriteLookup::GetLine(std::size_t index) const {
    if (sprLines.empty()) return {};
    return sprLines[std::min(index, sprLines.size() - 1)];
}

// Unlike GetLine, an index past the end falls back to the first background.
std::string SpriteConfigs::GetBackground(std::size_t index) const {
    if (sprBackground.empty()) return {};
    return index < sprBackground.size() ? sprBackground[index] : sprBackground.front();
}

// Eight upper-case digits in the order red, green, blue, alpha: (1, 0.5, 0, 1) gives FF8000FF, as
// 127.5 rounds up to 128. The clamp holds each channel to two digits.
std::string SpriteConfigs::GetColorHex(glm::vec4 colour) {
    auto byte = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a));
}

std::string SpriteConfigs::GetSpriteItemInGame(TypeItemInGame itemType) const {
    for (const SpriteItemSysbolConfig& entry : arraySprItemSysbol)
        if (entry.type == itemType) return entry.sprIcon;
    CommonLog::LogFormat("no icon of item kind {}", static_cast<int32_t>(itemType));
    return {};
}

// A stat without an icon throws here, where GetSpriteItemInGame logs and answers an empty string.
std::string SpriteConfigs::GetSprHeroStats(HeroStatsType statType) const {
    for (const SprHeroStatsConfig& entry : arraySprHeroStatsConfig)
        if (entry.type == statType) return entry.sprIcon;
    throw std::invalid_argument(fmt::format("no icon of hero stat {}", static_cast<int32_t>(statType)));
}

// `what` only names the list in the log line; a miss gives an empty string.
std::string SpriteConfigs::Entry(const std::vector<std::string>& list, int32_t index, const char* what) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return list[static_cast<std::size_t>(index)];
    CommonLog::LogFormat("no {} picture {} among {}", what, index, list.size());
    return {};
}

// Like Entry, but a miss isn't logged and gives the caller's own fallback.
std::string SpriteConfigs::EntryOr(const std::vector<std::string>& list, int32_t index, const std::string& otherwise) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return list[static_cast<std::size_t>(index)];
    return otherwise;
}

// A rarity outside the list gives transparent black.
glm::vec4 SpriteConfigs::GetColorRare(int32_t rare) const {
    if (rare >= 0 && static_cast<std::size_t>(rare) < colorRare.size())
        return colorRare[static_cast<std::size_t>(rare)];
    return glm::vec4(0.0f);
}

// arraySprAvatar is searched for the folder and name joined, so its entries must be whole paths
// starting with kAvatarFolder. An empty name gets the error picture without a log line, an unknown
// one is logged first.
std::string SpriteConfigs::GetAvatar(std::string_view name) const {
    if (name.empty()) return sprAvatarError;
    std::string path(kAvatarFolder);
    path += name;
    if (std::find(arraySprAvatar.begin(), arraySprAvatar.end(), path) != arraySprAvatar.end()) return path;
    CommonLog::LogFormat("no avatar picture {}", name);
    return sprAvatarError;
}

std::string SpriteConfigs::GetClanQuestIcon(std::string_view name) const {
    for (const NamedSprite& entry : clanQuestIcon)
        if (entry.name == name) return entry.sprite;
    return {};
}

glm::vec4 SpriteConfigs::GetColorButtonTab(bool isTab) {
    // Makes sure that both positions exist before the read below. assign replaces the whole list,
    // so the method changes the object and can't be const.
    if (colorTabButton.size() < 2) colorTabButton.assign(2, glm::vec4(0.0f));
    return colorTabButton[isTab ? 0 : 1];
}

}  // namespace Game
