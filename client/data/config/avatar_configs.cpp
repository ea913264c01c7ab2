/*
 * Reads the cosmetics table, refuses it if anything in it is inconsistent, and answers picture and
 * ownership questions from it. Loading runs one way: file bytes, JSON, then a check that gathers
 * every problem before a single throw. Picture lookups for avatars, frames and ships go from id to
 * catalogue entry, with a fallback to a free entry, and from its sprite name to a path in an
 * atlas. Emotes skip that route and are matched by id in their own table, with no fallback. The
 * lookups change nothing in the table.
 */
#include "client/data/config/avatar_configs.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/base/file_io.h"
#include "platform/base/json_mapping.h"

namespace Game {
namespace {

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// One list of the cosmetics: its entries carry its type and unique ids, and each picture is in its atlas.
void CheckList(const char* list, const std::vector<ProfileItemEntity>& items, ProfileItemType type,
               const SpriteAtlas* atlas, const EmoteAnimConfig* emotes, std::vector<std::string>& problems) {
    // Ids need to be unique only within one list, since the set starts empty on each call: an
    // avatar 3 and a ship 3 may stand side by side.
    std::set<int32_t> seen;
    for (const ProfileItemEntity& item : items) {
        const std::string what = fmt::format("{} {}", list, item.id);
        if (item.type != type)
            problems.push_back(
                fmt::format("{} is of type {}, not {}", what, Base::EnumToString(item.type), Base::EnumToString(type)));
        if (!seen.insert(item.id).second) problems.push_back(what + " is listed twice");
        // Tested apart from the negative price below, so a gem item priced at -5 gets both
        // messages and one priced at 0 only this one.
        if (item.sellType == ProfileSellType::PREMIUM && item.priceGem <= 0)
            problems.push_back(what + " is sold for gems but has no price");
        if (item.priceGem < 0) problems.push_back(what + " has a negative price");
        // Uses the same lookup as drawing does, so an entry with an empty sprite name is reported
        // too. A null atlas skips the test, as for emotes and flags.
        if (atlas && !AvatarConfigs::GetSpriteInAtlas(*atlas, item.sprite))
            problems.push_back(fmt::format("{} shows '{}', which {} does not hold", what, item.sprite, atlas->folder));
        if (emotes && !emotes->GetEmojSprite(item.id)) problems.push_back(what + " has no picture in the emote table");
    }
}

}  // namespace

// The pointer leads into items and holds only while that vector is unchanged. Where an id occurs
// twice the first entry wins, though Check reports such a table.
const EmoteClip* EmoteAnimConfig::GetAnimClip(int32_t id) const {
    for (const Item& item : items)
        if (item.id == id) return &item.anim;
    return nullptr;
}

const std::string* EmoteAnimConfig::GetEmojSprite(int32_t id) const {
    for (const Item& item : items)
        if (item.id == id) return &item.representSprite;
    return nullptr;
}

// A file that cannot be read throws here, before any parsing; its path is passed on so that parse
// and check errors name it as well.
AvatarConfigs AvatarConfigs::Load(const std::filesystem::path& tablesFolder) {
    const std::filesystem::path file = tablesFolder / "cosmetics.json";
    Base::FileResult<std::string> bytes = Base::ReadFile(file);
    if (!bytes) throw std::runtime_error(bytes.Error().message);
    return FromJson(*bytes, file.string());
}

AvatarConfigs AvatarConfigs::FromJson(std::string_view json, const std::string& file) {
    AvatarConfigs table;
    try {
        table = Base::ReadJson<AvatarConfigs>(json);
    } catch (const Base::JsonError& e) {
        // Parse errors become the same exception type as failed checks, so a caller has one kind
        // to catch, with the file in its text.
        throw std::runtime_error(file + ": " + e.what());
    }
    const std::vector<std::string> problems = Check(table);
    if (!problems.empty()) {
        std::string message = file + ":";
        // Each problem goes on its own indented line, so one failed load shows everything there is
        // to mend.
        for (const std::string& problem : problems) message += "\n  " + problem;
        throw std::runtime_error(message);
    }
    return table;
}

// Works on a finished table without changing it. An emote of the catalogue must have an entry in
// the emote table, and those entries must lie in the sendable range, so the two tests together
// bound the catalogue's emote ids: an emote 201 fails whether or not it has a picture.
std::vector<std::string> AvatarConfigs::Check(const AvatarConfigs& table) {
    std::vector<std::string> problems;
    // An empty folder would turn sprite paths into "/name".
    for (const SpriteAtlas* atlas : {&table.avatarAtlas, &table.shipAtlas})
        if (atlas->folder.empty()) problems.push_back("an atlas names no folder");
    const ProfileAvatarDataDriven& db = table.avatarDatabase;
    CheckList("avatar", db.avatar, ProfileItemType::AVATAR, &table.avatarAtlas, nullptr, problems);
    CheckList("frame", db.frame, ProfileItemType::AVATAR_FRAME, &table.avatarAtlas, nullptr, problems);
    CheckList("ship", db.ship, ProfileItemType::SHIP, &table.shipAtlas, nullptr, problems);
    CheckList("emote", db.emote, ProfileItemType::EMOTE, nullptr, &table.emoteAnimConfig, problems);
    CheckList("flag", db.flag, ProfileItemType::FLAG, nullptr, nullptr, problems);
    std::set<int32_t> seen;
    for (const EmoteAnimConfig::Item& item : table.emoteAnimConfig.items) {
        if (item.id < kFirstEmoteId || item.id > kLastEmoteId)
            problems.push_back(fmt::format("emote picture {} has an id outside {} to {}, which a match cannot send",
                                           item.id, kFirstEmoteId, kLastEmoteId));
        if (!seen.insert(item.id).second) problems.push_back(fmt::format("emote picture {} is listed twice", item.id));
        if (item.representSprite.empty()) problems.push_back(fmt::format("emote picture {} names no sprite", item.id));
    }
    return problems;
}

// Returns a copy, so the result outlives the list. With entries 1 (free), 2 (gems) and 3 (free),
// id 2 gives entry 2, while id 9 gives entry 3.
ProfileItemEntity AvatarConfigs::FindItem(const std::vector<ProfileItemEntity>& list, int32_t id) {
    const ProfileItemEntity* lastFree = nullptr;
    for (const ProfileItemEntity& entity : list) {
        if (entity.id == id) return entity;
        // Remembers the free entry but keeps going, because the wanted id may still come later in
        // the list.
        if (entity.sellType == ProfileSellType::FREE) lastFree = &entity;
    }
    if (lastFree) return *lastFree;
    return {};
}

std::optional<std::string> AvatarConfigs::GetSpriteInAtlas(const SpriteAtlas& atlas, const std::string& spriteName) {
    // The empty name is what FindItem's empty entity carries, so a list with neither the id nor a
    // free entry ends here as no picture.
    if (spriteName.empty() || std::find(atlas.sprites.begin(), atlas.sprites.end(), spriteName) == atlas.sprites.end())
        return std::nullopt;
    // Folder "ui/icons/avatars" and sprite "a1" give "ui/icons/avatars/a1".
    return atlas.folder + "/" + spriteName;
}

std::optional<std::string> AvatarConfigs::GetAvatarSpriteById(int32_t avatarId) const {
    return GetSpriteInAtlas(avatarAtlas, FindItem(avatarDatabase.avatar, avatarId).sprite);
}

std::optional<std::string> AvatarConfigs::GetAvatarFrameSpriteById(int32_t frameId) const {
    // Frames are listed apart but drawn from the avatars' atlas.
    return GetSpriteInAtlas(avatarAtlas, FindItem(avatarDatabase.frame, frameId).sprite);
}

std::optional<std::string> AvatarConfigs::GetShipSpriteById(int32_t shipId) const {
    return GetSpriteInAtlas(shipAtlas, FindItem(avatarDatabase.ship, shipId).sprite);
}

std::optional<std::string> AvatarConfigs::GetPlayerAvatarSprite(const PlayerCosmetics& player) const {
    return GetAvatarSpriteById(player.avatar);
}

std::optional<std::string> AvatarConfigs::GetPlayerAvatarFrameSprite(const PlayerCosmetics& player) const {
    return GetAvatarFrameSpriteById(player.avatarFrame);
}

std::optional<std::string> AvatarConfigs::GetPlayerShipSprite(const PlayerCosmetics& player) const {
    return GetShipSpriteById(player.ship);
}

// Avatars, frames and ships are looked up again by id and the item's own sprite field is not read.
// An item whose id is missing from the list therefore shows the free fallback's picture.
std::optional<std::string> AvatarConfigs::SprIcon(const ProfileItemEntity& item) const {
    switch (item.type) {
        case ProfileItemType::AVATAR:
            return GetAvatarSpriteById(item.id);
        case ProfileItemType::AVATAR_FRAME:
            return GetAvatarFrameSpriteById(item.id);
        case ProfileItemType::SHIP:
            return GetShipSpriteById(item.id);
        case ProfileItemType::EMOTE:
            // The table's string is copied out, so the caller holds no pointer into it. An unknown
            // emote id gives no picture instead of another emote's.
            if (const std::string* sprite = emoteAnimConfig.GetEmojSprite(item.id)) return *sprite;
            return std::nullopt;
        case ProfileItemType::FLAG:
            return std::nullopt;
    }
    // Reached only by a type value outside the enumeration.
    return std::nullopt;
}

std::optional<EmoteClip> AvatarConfigs::AnimIcon(const ProfileItemEntity& item) const {
    if (item.type != ProfileItemType::EMOTE) return std::nullopt;
    if (const EmoteClip* clip = emoteAnimConfig.GetAnimClip(item.id)) return *clip;
    return std::nullopt;
}

// Only the id is compared within the item's type, so an avatar and a ship with equal ids are not
// confused.
bool IsUse(const ProfileItemEntity& item, const PlayerCosmetics& player) {
    switch (item.type) {
        case ProfileItemType::AVATAR:
            return item.id == player.avatar;
        case ProfileItemType::AVATAR_FRAME:
            return item.id == player.avatarFrame;
        case ProfileItemType::SHIP:
            return item.id == player.ship;
        case ProfileItemType::EMOTE:
            return Contains(player.emotes, item.id);
        case ProfileItemType::FLAG:
            // PlayerCosmetics holds owned flags but no chosen one, so a flag is never in use.
            return false;
    }
    return false;
}

bool IsUnlock(const ProfileItemEntity& item, const PlayerCosmetics& player) {
    // Must come before the owned lists: free items count as unlocked even when the player's lists
    // leave them out.
    if (item.sellType == ProfileSellType::FREE) return true;
    switch (item.type) {
        case ProfileItemType::AVATAR:
            return Contains(player.ownedAvatars, item.id);
        case ProfileItemType::AVATAR_FRAME:
            return Contains(player.ownedFrames, item.id);
        case ProfileItemType::SHIP:
            return Contains(player.ownedShips, item.id);
        case ProfileItemType::EMOTE:
            return Contains(player.ownedEmotes, item.id);
        case ProfileItemType::FLAG:
            return Contains(player.ownedFlags, item.id);
    }
    return false;
}

}  // namespace Game
