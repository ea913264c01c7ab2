/*
 * Maps a skill, side and variant to template names and loads the templates one player's skill
 * needs. The header step turns the skills' and weapons' files into records of names and keeps the
 * folders they load from. LoadSkillBundle then builds a key, finds the name in the records and
 * files the template under that key. The header has to come first: without a record nothing is
 * loaded, and a skill with a record but no kept folder throws.
 */
#include "client/bundles/loaders/skill_loader.h"

#include <algorithm>

#include "platform/base/enum_names.h"

namespace Game {
namespace {

// A variant without a bullet gets an empty bullet name, which LoadBundleSync takes as nothing to
// load.
SkillAssetObjectAndBundleName NamesOf(Lockstep::SkillType skill, int32_t variant, bool ally,
                                      const SkillTemplateRow& look) {
    return {SkillTemplateName(skill, variant, ally, false),
            look.bullet ? SkillTemplateName(skill, variant, ally, true) : std::string()};
}

}  // namespace

SkillAssetBundleLoader::SkillAssetBundleLoader(BundleSource source)
    : AssetBunldeLoader(
          source,
          [](const std::string& bytes, const std::string&) {
              return std::make_unique<SkillPieceTemplate>(Base::ReadJson<SkillPieceTemplate>(bytes));
          },
          kTemplateExtension) {
    Path = kPath;
}

// A null list keeps the folder for every skill. The list limits only the folder entries, never the
// records, and entries kept by an earlier header stay.
void SkillAssetBundleLoader::KeepBundles(const std::vector<Lockstep::SkillType>* only) {
    const std::optional<KeptBundle> bundle = RequestBundle("");
    if (!bundle) return;
    const std::optional<SkillViewFile> file = ReadIndex<SkillViewFile>(kSkillTemplateFile);
    // Both early returns come before the clearing, so a failed read leaves earlier records as they
    // were.
    if (!file) return;
    // The records are the skills' file whole, whichever header reads it: the tutorial's keeps the folder for
    // its few skills only, and a match after it still finds every skill's looks.
    listPathType.clear();
    skin_ID.clear();
    for (const SkillViewRow& row : file->skills) {
        // This reference points into listPathType, so nothing may be added to that vector until
        // the row is done.
        SkillPrefabPath& record = listPathType.emplace_back();
        record.skillType = row.skill;
        record.isHasSkillEffect = true;
        record.isHasBullet = row.look.bullet.has_value();
        for (const bool ally : {true, false})
            (ally ? record.allyPath : record.enemyPath).push_back(NamesOf(row.skill, 0, ally, row.look));
        for (std::size_t k = 0; k < row.skins.size(); ++k) {
            const SkillSkinRow& skin = row.skins[k];
            // Index 0 was filled just above, so row.skins[0] becomes variant 1 and lands at index
            // 1 of both path lists. GetSkillPath uses the variant as that index, so the order of
            // these pushes must hold.
            const auto variant = static_cast<int32_t>(k) + 1;
            // One variant with a bullet marks the whole record; the variants without one are told
            // apart by their empty name.
            record.isHasBullet = record.isHasBullet || skin.look.bullet.has_value();
            for (const bool ally : {true, false})
                (ally ? record.allyPath : record.enemyPath).push_back(NamesOf(row.skill, variant, ally, skin.look));
            skin_ID.push_back({skin.hero, variant, skin.skin});
        }
        if (!only || std::find(only->begin(), only->end(), row.skill) != only->end())
            listShareBundleLoaded[row.skill] = *bundle;
    }
}

std::vector<SkillWeaponPrefabPath> SkillAssetBundleLoader::WeaponPathsOf(const WeaponViewFile& file) {
    std::vector<SkillWeaponPrefabPath> paths;
    for (const WeaponViewRow& row : file.weapons) {
        SkillWeaponPrefabPath& record = paths.emplace_back();
        record.assetBundleName = kWeaponTemplateBundle;
        record.heroType = row.hero;
        // Unlike the skills' variants, the weapon skins count from 0 with no separate entry before
        // them, so the index is the skin id itself.
        for (std::size_t skin = 0; skin < row.skins.size(); ++skin)
            for (const bool ally : {true, false})
                (ally ? record.allyPath : record.enemyPath)
                    .push_back(WeaponTemplateName(row.hero, static_cast<int32_t>(skin), ally));
    }
    return paths;
}

void SkillAssetBundleLoader::KeepWeaponBundles() {
    // Without a weapons file the records already in arrWeaponPath stay, and the folders are
    // requested for those.
    if (const std::optional<WeaponViewFile> file = ReadIndex<WeaponViewFile>(kWeaponTemplateFile))
        arrWeaponPath = WeaponPathsOf(*file);
    dictWeaponAssetBundle.clear();
    for (const SkillWeaponPrefabPath& record : arrWeaponPath)
        if (const std::optional<KeptBundle> bundle = RequestBundle(record.assetBundleName))
            dictWeaponAssetBundle[record.heroType] = *bundle;
}

void SkillAssetBundleLoader::KeepAllBundles() {
    KeepBundles(nullptr);
    KeepWeaponBundles();
}

Engine::Routine SkillAssetBundleLoader::LoadAllAssetBundleHeader() {
    KeepAllBundles();
    co_await Engine::NextFrame();
}

Engine::Routine SkillAssetBundleLoader::LoadTutorialAssetBundleHeader() {
    static const std::vector<Lockstep::SkillType> kTutorial = {
        Lockstep::SkillType::SUPER_ROCKET, Lockstep::SkillType::METEOR_SLAM, Lockstep::SkillType::SPREAD_SHOT,
        Lockstep::SkillType::MULTI_BIG_SHOT};
    // Weapon folders are not requested here, so the weapon skill loads nothing unless the full
    // header ran before.
    KeepBundles(&kTutorial);
    co_await Engine::NextFrame();
}

int32_t SkillAssetBundleLoader::GetSkillID(int32_t skinID, Lockstep::HeroType heroType) const {
    for (const SkinPrefabID& entry : skin_ID)
        if (entry.heroType == heroType && entry.skinID == skinID) return entry.prefabID;
    return 0;
}

const SkillAssetObjectAndBundleName* SkillAssetBundleLoader::GetSkillPath(Lockstep::SkillType skillType,
                                                                          int32_t skillID, bool isAlly,
                                                                          bool isFury) const {
    const SkillPrefabPath* record = RecordOf(skillType);
    if (!record) return nullptr;
    const auto& side = isAlly ? record->allyPath : record->enemyPath;
    if (side.empty()) return nullptr;
    // With three names on a side, a fury's ids 1 and 2 pick their own entry; 0, a negative id, 3
    // and above, and any skill that is not a fury get entry 0.
    const bool held = isFury && skillID > 0 && static_cast<std::size_t>(skillID) < side.size();
    return &side[held ? static_cast<std::size_t>(skillID) : 0];
}

const std::string* SkillAssetBundleLoader::GetWeaponPath(Lockstep::HeroType heroType, int32_t skinID,
                                                         bool isAlly) const {
    for (const SkillWeaponPrefabPath& record : arrWeaponPath) {
        if (record.heroType != heroType) continue;
        const std::vector<std::string>& side = isAlly ? record.allyPath : record.enemyPath;
        if (side.empty()) return nullptr;
        // A skin the record does not hold (another player's data is not ours to trust) carries the hero's own.
        const bool held = skinID > 0 && static_cast<std::size_t>(skinID) < side.size();
        // The pointer leads into arrWeaponPath and is good only until the records are made again.
        return &side[held ? static_cast<std::size_t>(skinID) : 0];
    }
    return nullptr;
}

void SkillAssetBundleLoader::LoadSkillBundle(Lockstep::SkillType skillType, bool isAlly, int32_t skinID, bool isFury,
                                             Lockstep::HeroType heroType) {
    // Weapons are chosen by the skin id directly, so this branch comes before the id is turned
    // into a fury variant.
    if (skillType == Lockstep::SkillType::WEAPON_SKILL) {
        if (!dictWeaponAssetBundle.count(heroType)) return;
        SkillWeaponAssetBundleKeyType weapon;
        weapon.SetData(heroType, isAlly, skinID);
        LoadBundleSync(weapon);
        return;
    }
    SkillAssetBundleKeyType key;
    // Outside a fury the id is 0 whatever the skin, so players on one side with the same skill
    // share one key.
    key.SetData(skillType, isAlly, isFury ? GetSkillID(skinID, heroType) : 0);
    LoadBundleSync(key, isFury);
}

void SkillAssetBundleLoader::LoadBundleSync(const SkillAssetBundleKeyType& key, bool isFury) {
    const SkillPrefabPath* record = RecordOf(key.skillType);
    const SkillAssetObjectAndBundleName* names = GetSkillPath(key.skillType, key.skillID, key.isAlly, isFury);
    if (!record || !names) return;
    auto bundle = listShareBundleLoaded.find(key.skillType);
    if (bundle == listShareBundleLoaded.end())
        throw Engine::BundleError("the looks of " + Base::EnumToString(key.skillType) +
                                  " were not opened before the match");
    // A name loaded already is filed under the key that loaded it first, and under no other.
    const SkillPieceTemplate* effect = nullptr;
    // Both pointers stay null when nothing is loaded in this call, so the copying to the other
    // side below covers fresh templates only.
    const SkillPieceTemplate* bullet = nullptr;
    if (record->isHasSkillEffect && !IsNameLoaded(names->PrefabSkillName))
        effect = listAssetGameObjectLoaded[key] = LoadNamed(bundle->second, names->PrefabSkillName);
    if (record->isHasBullet && !names->bulletPrefabName.empty() && !IsNameLoaded(names->bulletPrefabName))
        bullet = listBulletAssetLoaded[key] = LoadNamed(bundle->second, names->bulletPrefabName);
    if (std::find(skillUsingSamePrefab.begin(), skillUsingSamePrefab.end(), key.skillType) ==
        skillUsingSamePrefab.end())
        return;
    // The same templates serve the other side.
    SkillAssetBundleKeyType other = key;
    other.isAlly = !key.isAlly;
    // try_emplace keeps a template the other side has already filed under its own key.
    if (effect) listAssetGameObjectLoaded.try_emplace(other, effect);
    if (bullet) listBulletAssetLoaded.try_emplace(other, bullet);
}

void SkillAssetBundleLoader::LoadBundleSync(const SkillWeaponAssetBundleKeyType& key) {
    const std::string* name = GetWeaponPath(key.heroType, key.skinID, key.isAlly);
    const auto bundle = dictWeaponAssetBundle.find(key.heroType);
    // A missing weapon name or folder is no error here, unlike a skill's missing folder.
    if (!name || bundle == dictWeaponAssetBundle.end() || IsNameLoaded(*name)) return;
    dicWeaponSkill[key] = LoadNamed(bundle->second, *name);
}

void SkillAssetBundleLoader::UnloadAllAssetBundle() {
    dicWeaponSkill.clear();
    listBulletAssetLoaded.clear();
    // The class name is needed: a plain call would be dispatched back to this override and never
    // end.
    AssetBunldeLoader::UnloadAllAssetBundle();
}

}  // namespace Game
