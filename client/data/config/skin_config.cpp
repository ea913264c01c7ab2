/*
 * Holds the skin table together with the player's selections and ownership. Load parses the file
 * and InitDic fills the maps; the LoadGS methods later replace the selections and the ownership
 * with the player's own. Ownership is kept twice, as isUnlocked on each record and as
 * listSkinUnlock_, which leaves out default skins and keeps the order of unlocking.
 * UnlockedNewSkin updates both, so new unlocks should go through it.
 */
#include "client/data/config/skin_config.h"

#include <algorithm>
#include <stdexcept>

#include "sim/core/frame/enums/match_enums.h"

namespace Game {

SkinConfig SkinConfig::Load(const TableSource& tables) {
    const std::string text = tables.Read("skins.json");
    Rules::SkinFile file;
    try {
        file = Rules::ReadSkins(text);
    } catch (const std::runtime_error& e) {
        // The parser sees only the text, so the file's name is put in front of its message here.
        throw std::runtime_error(tables.NameOf("skins.json") + ": " + e.what());
    }
    SkinConfig config;
    config.InitDic(file.arraySkinConfig, file.arraySkinSelected, file.arrayPriceByRare);
    return config;
}

void SkinConfig::InitDic(const std::vector<SkinItemConfig>& heroes, const std::vector<SkinSelected>& selected,
                         const std::vector<SkinPriceConfig>& prices) {
    for (const auto& hero : heroes) {
        // A hero listed twice keeps its first entry; the skins of the later one are not added.
        if (skinsOfHero_.contains(hero.heroType)) continue;
        auto& ids = skinsOfHero_[hero.heroType];
        for (SkinConfigInfo skin : hero.arraySkinInfo) {
            if (IsDefaultSkin(skin.skinId)) skin.isUnlocked = true;
            ids.push_back(skin.skinId);
            dicSkinInfo_.emplace(skin.skinId, skin);
        }
    }
    // Only heroes given a selection here can have one later, since the setters look the hero up
    // and never insert.
    for (const auto& s : selected) dicSkinSelected_.emplace(s.heroType, s.skinSelectedId);
    for (const auto& p : prices) dicPrice_.emplace(p.skinRare, p.price);
}

void SkinConfig::LoadGSSkinSelected(const std::vector<SkinSelectedParam>& selected) {
    for (auto& [hero, skin] : dicSkinSelected_) {
        // Resets a non-default choice first, so a hero absent from the list does not keep an old
        // one: hero 3 goes back to 300.
        if (!IsDefaultSkin(skin)) skin = hero * 100;
    }
    for (const auto& s : selected) {
        if (auto it = dicSkinSelected_.find(s.heroId); it != dicSkinSelected_.end()) it->second = s.skinSelectedId;
    }
}

void SkinConfig::LoadGSSkinUnlocked(const std::vector<int32_t>& skinIds) {
    for (auto& [id, skin] : dicSkinInfo_) {
        // Set for every record, so a skin that is no longer in the list loses its ownership.
        skin.isUnlocked = IsDefaultSkin(id) || std::find(skinIds.begin(), skinIds.end(), id) != skinIds.end();
    }
    // Cleared before the loop, because UnlockedNewSkin only appends ids and would leave old ones
    // in place.
    listSkinUnlock_.clear();
    for (int32_t id : skinIds) UnlockedNewSkin(id);
}

SkinConfigInfo SkinConfig::GetSkinConfig(int32_t skinId) const {
    auto it = dicSkinInfo_.find(skinId);
    return it == dicSkinInfo_.end() ? SkinConfigInfo{} : it->second;
}

int32_t SkinConfig::GetSkinSelectedOfHero(int32_t heroType) const {
    auto it = dicSkinSelected_.find(heroType);
    return it == dicSkinSelected_.end() ? 0 : it->second;
}

void SkinConfig::SetSelectedSkin(int32_t heroType, int32_t skinId) {
    if (auto it = dicSkinSelected_.find(heroType); it != dicSkinSelected_.end()) it->second = skinId;
}

std::vector<SkinConfigInfo> SkinConfig::GetAllSkinInfoOfHero(int32_t heroType) const {
    std::vector<SkinConfigInfo> out;
    auto it = skinsOfHero_.find(heroType);
    if (it == skinsOfHero_.end()) return out;
    // at() finds every id, since InitDic enters each one in both maps. The records are copies, so
    // changing them leaves the state alone.
    for (int32_t id : it->second) out.push_back(dicSkinInfo_.at(id));
    return out;
}

std::vector<SkinConfigInfo> SkinConfig::GetAllSkinInfo() const {
    std::vector<SkinConfigInfo> out;
    for (const auto& [id, skin] : dicSkinInfo_) {
        if (!IsDefaultSkin(id)) out.push_back(skin);
    }
    return out;
}

void SkinConfig::UnlockedNewSkin(int32_t skinId) {
    auto it = dicSkinInfo_.find(skinId);
    // An id outside the table is dropped and never reaches the unlock list.
    if (it == dicSkinInfo_.end()) return;
    it->second.isUnlocked = true;
    if (!IsDefaultSkin(skinId) && !CheckSkinIsUnlock(skinId)) listSkinUnlock_.push_back(skinId);
}

bool SkinConfig::CheckSkinIsUnlock(int32_t skinId) const {
    // False for a default skin even though it is owned, because the list never holds those.
    return std::find(listSkinUnlock_.begin(), listSkinUnlock_.end(), skinId) != listSkinUnlock_.end();
}

std::vector<int32_t> SkinConfig::GetListHeroSkinsUnlock(int32_t heroType) const {
    std::vector<int32_t> out{0};
    // Returning here keeps GetListSkinByHero from throwing for a hero without skins.
    if (!skinsOfHero_.contains(heroType)) return out;
    const std::vector<SkinConfigInfo> skins = GetListSkinByHero(heroType);
    // Walking the unlock list, not the hero's skins, keeps the order of unlocking: 302 unlocked
    // before 301 gives {0, 302, 301}.
    for (int32_t id : listSkinUnlock_) {
        if (std::ranges::any_of(skins, [id](const SkinConfigInfo& skin) { return skin.skinId == id; }))
            out.push_back(id);
    }
    return out;
}

std::vector<SkinConfigInfo> SkinConfig::GetListSkinByHero(int32_t heroType) const {
    if (!skinsOfHero_.contains(heroType)) {
        throw std::out_of_range("khong co list skin cua hero " +
                                Base::EnumToString(static_cast<Lockstep::HeroType>(heroType)));
    }
    return GetAllSkinInfoOfHero(heroType);
}

int32_t SkinConfig::GetPriceByRare(SkinRare rare) const {
    auto it = dicPrice_.find(rare);
    // A rarity without a price row also costs 0, so the result cannot tell a missing price from a
    // free one.
    return it == dicPrice_.end() ? 0 : it->second;
}

}  // namespace Game
