/*
 * Reads the cosmetics catalogue and holds the rules for display names and gem amounts. The loader
 * parses first and then checks each list against its kind, so a lookup by kind and id has at most
 * one match. Names are UTF-8 but their length is counted in UTF-16 units. Trimming and validating
 * are separate steps, so blanks at the ends count unless the caller trims first.
 */
#include "rules/profile_items.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"
#include "platform/base/utf8.h"

namespace Rules {

namespace {

struct CosmeticsFile {
    ProfileAvatarDataDriven avatarDatabase;
};
BOOST_DESCRIBE_STRUCT(CosmeticsFile, (), (avatarDatabase))

void CheckList(const char* name, const std::vector<ProfileItemEntity>& list, ProfileItemType type) {
    std::set<int32_t> ids;
    for (const ProfileItemEntity& item : list) {
        const std::string where = std::string("cosmetics ") + name + " " + std::to_string(item.id);
        if (item.type != type) throw std::runtime_error(where + " is filed under another kind");
        // Ids need to be unique only within one list; a repeat would stay hidden, as the lookup
        // stops at the first match.
        if (!ids.insert(item.id).second) throw std::runtime_error(where + " is listed twice");
        if (item.priceGem < 0) throw std::runtime_error(where + " has a price below 0");
    }
}

}  // namespace

const std::vector<ProfileItemEntity>& ProfileAvatarDataDriven::ListOf(ProfileItemType type) const {
    switch (type) {
        case ProfileItemType::AVATAR:
            return avatar;
        case ProfileItemType::AVATAR_FRAME:
            return frame;
        case ProfileItemType::SHIP:
            return ship;
        case ProfileItemType::EMOTE:
            return emote;
        // Flags, and a value outside the enum, take the list returned after the switch.
        case ProfileItemType::FLAG:
            break;
    }
    return flag;
}

std::optional<ProfileItemEntity> ProfileAvatarDataDriven::Find(ProfileItemType type, int32_t id) const {
    for (const ProfileItemEntity& item : ListOf(type))
        if (item.id == id) return item;
    return std::nullopt;
}

ProfileAvatarDataDriven ReadProfileCatalogue(std::string_view cosmeticsJson) {
    ProfileAvatarDataDriven db;
    try {
        db = Base::ReadJson<CosmeticsFile>(cosmeticsJson).avatarDatabase;
    } catch (const Base::JsonError& e) {
        throw std::runtime_error(std::string("cosmetics: ") + e.what());
    }
    CheckList("avatar", db.avatar, ProfileItemType::AVATAR);
    CheckList("frame", db.frame, ProfileItemType::AVATAR_FRAME);
    CheckList("ship", db.ship, ProfileItemType::SHIP);
    CheckList("emote", db.emote, ProfileItemType::EMOTE);
    CheckList("flag", db.flag, ProfileItemType::FLAG);
    return db;
}

// An amount of 1 gives 49 and 2 gives 99; anything below 1 is priced as 1.
int32_t RenameCardPrice(int32_t changeNameAmount) { return std::max(1, changeNameAmount) * 50 - 1; }

int32_t Utf16Units(std::string_view utf8) {
    int32_t units = 0;
    // Code points above 0xFFFF take a surrogate pair in UTF-16.
    for (char32_t c : Base::DecodeUtf8(utf8)) units += c > 0xFFFF ? 2 : 1;
    return units;
}

std::string_view TrimmedDisplayName(std::string_view name) {
    constexpr std::string_view kBlank = " \t\n\v\f\r";
    const std::size_t first = name.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    // A non-blank character exists by now, so the search from the end finds one too. The result
    // views the caller's text and must not outlive it.
    return name.substr(first, name.find_last_not_of(kBlank) - first + 1);
}

bool IsValidDisplayName(std::string_view name) {
    // Malformed text is refused before the steps below decode it.
    if (!Base::IsValidUtf8(name)) return false;
    const int32_t units = Utf16Units(name);
    if (units < kDisplayNameMinUnits || units > kDisplayNameMaxUnits) return false;
    for (char32_t c : Base::DecodeUtf8(name))
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

int32_t RateGemToCoin(int32_t gem) {
    // Each bound belongs to the tier above it: 99 gives 16, 100 gives 18.
    if (gem < 100) return 16;
    if (gem < 500) return 18;
    if (gem < 2500) return 20;
    return 22;
}

}  // namespace Rules
