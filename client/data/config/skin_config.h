// The skins of every hero (the skin table of rules/skins.h) and the player's skin state: owned skins, the selected
// skin of each hero and the gem price by rarity. A hero's default skin (n = 0) is always owned.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/data/config/tables/table_source.h"
#include "client/data/player/records/reply_records.h"
#include "client/data/shop/rarity.h"
#include "rules/skins.h"

namespace Game {

using Rules::HeroOfSkin;
using Rules::IsDefaultSkin;
using Rules::SkinConfigInfo;
using Rules::SkinItemConfig;
using Rules::SkinPriceConfig;
using Rules::SkinSelected;

class SkinConfig {
public:
    // Reads skins.json; throws std::runtime_error naming the file and the fault.
    static SkinConfig Load(const TableSource& tables);

    // The backend's (or the local shop's) selected skins: every selection falls back to its default first.
    void LoadGSSkinSelected(const std::vector<SkinSelectedParam>& selected);
    // The owned non-default skins; ownership is exactly this list plus the defaults.
    void LoadGSSkinUnlocked(const std::vector<int32_t>& skinIds);

    // The table's record, or an empty one (id 0) for an id not in the table.
    SkinConfigInfo GetSkinConfig(int32_t skinId) const;
    int32_t GetSkinSelectedOfHero(int32_t heroType) const;
    void SetSelectedSkin(int32_t heroType, int32_t skinId);
    std::vector<SkinConfigInfo> GetAllSkinInfoOfHero(int32_t heroType) const;
    // Every skin but the heroes' own looks, of every hero, by id.
    std::vector<SkinConfigInfo> GetAllSkinInfo() const;
    void UnlockedNewSkin(int32_t skinId);
    int32_t GetPriceByRare(SkinRare rare) const;

    // The owned skins of the table that are not a hero's own look, in the order they were owned.
    const std::vector<int32_t>& ListSkinUnlock() const { return listSkinUnlock_; }
    bool CheckSkinIsUnlock(int32_t skinId) const;
    // The hero's own look (0), then its owned skins in the order they were owned; {0} for a hero without skins.
    std::vector<int32_t> GetListHeroSkinsUnlock(int32_t heroType) const;
    // The hero's skins in their configured order. Every hero of the table has some; throws std::out_of_range
    // "khong co list skin cua hero " and the hero type's name for one that has none.
    std::vector<SkinConfigInfo> GetListSkinByHero(int32_t heroType) const;

    // The skin a bot wears and the skin shown for a hero without a choice: always the hero's own look, 0.
    static int32_t GetRandomeSkin(int32_t /*heroType*/) { return 0; }
    static int32_t GetSkin(int32_t /*heroType*/) { return 0; }

    // The backend confirmed the hero's skin choice in this run.
    void ConfirmSelectedSkin(int32_t heroType, int32_t skinId) { listSkinSellected_[heroType] = skinId; }
    const std::map<int32_t, int32_t>& ListSkinSellected() const { return listSkinSellected_; }

private:
    void InitDic(const std::vector<SkinItemConfig>& heroes, const std::vector<SkinSelected>& selected,
                 const std::vector<SkinPriceConfig>& prices);

    std::map<int32_t, std::vector<int32_t>> skinsOfHero_;
    std::map<int32_t, SkinConfigInfo> dicSkinInfo_;
    std::map<int32_t, int32_t> dicSkinSelected_;
    std::map<SkinRare, int32_t> dicPrice_;
    std::vector<int32_t> listSkinUnlock_;
    std::map<int32_t, int32_t> listSkinSellected_;
};

// The skins' manager keeps nothing of its own: the skin state is SkinConfig's.
class SkinDataMgr {};

}  // namespace Game
