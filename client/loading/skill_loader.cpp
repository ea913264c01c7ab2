/*
 * Indexes the looks of skills kept in one shared bundle and loads their effect and bullet
 * templates on request. KeepBundles fills the tables from the bundle's index; LoadSkillBundle then
 * turns a hero's skin into a key, GetSkillPath turns the key into names, and LoadBundleSync files
 * the templates under it. One of the header routines therefore has to run before the first load: a
 * skill without a record is passed over in silence.
 */
#include "client/loading/skill_loader.h"

#include <algorithm>

#include "platform/base/enum_names.h"

namespace Game {
namespace {

// A look without a bullet gets an empty bullet name, which LoadBundleSync takes as nothing to
// load.
SkillAssetObjectAndBundleName NamesOf(Lockstep::SkillType skill, int32_t variant, bool ally,
                                      const SkillTemplateRow& look) {
    return {SkillTemplateName(skill, variant, ally, false),
            look.bullet ? SkillTemplateName(skill, variant, ally, true) : std::string()};
}

}  // namespace

SkillAssetBundleLoader::SkillAssetBundleLoader(BundleSource source)
    : AssetBunldeLoader(
          std::move(source),
          [](const std::string& bytes, const std::string&) {
              return std::make_unique<SkillPieceTemplate>(Base::ReadJson<SkillPieceTemplate>(bytes));
          },
          kTemplateExtension) {
    Path = kPath;
}

// A null `only` keeps every skill. Both early returns come before the tables are cleared, so a
// missing bundle or index leaves the former records in place.
void SkillAssetBundleLoader::KeepBundles(const std::vector<Lockstep::SkillType>* only) {
    const std::optional<KeptBundle> bundle = RequestBundle("");
    if (!bundle) return;
    const std::optional<SkillViewFile> file = ReadIndex<SkillViewFile>(kSkillTemplateFile);
    if (!file) return;
    listPathType.clear();
    skin_ID.clear();
    for (const SkillViewRow& row : file->skills) {
        if (only && std::find(only->begin(), only->end(), row.skill) == only->end()) continue;
        SkillPrefabPath& record = listPathType.emplace_back();
        record.skillType = row.skill;
        record.isHasSkillEffect = true;
        record.isHasBullet = row.look.bullet.has_value();
        for (const bool ally : {true, false})
            (ally ? record.allyPath : record.enemyPath).push_back(NamesOf(row.skill, 0, ally, row.look));
        // The skill's own look was pushed first, so skin k lands at index k + 1 on both sides, and
        // GetSkillPath uses the variant as that index. Two skins give sides of 3 entries, with
        // variants 1 and 2.
        for (std::size_t k = 0; k < row.skins.size(); ++k) {
            const SkillSkinRow& skin = row.skins[k];
            const auto variant = static_cast<int32_t>(k) + 1;
            // True if even one look has a bullet; a single look may still have none, which shows
            // in its empty name.
            record.isHasBullet = record.isHasBullet || skin.look.bullet.has_value();
            for (const bool ally : {true, false})
                (ally ? record.allyPath : record.enemyPath).push_back(NamesOf(row.skill, variant, ally, skin.look));
            skin_ID.push_back({skin.hero, variant, skin.skin});
        }
        listShareBundleLoaded[row.skill] = *bundle;
    }
}

void SkillAssetBundleLoader::KeepAllBundles() { KeepBundles(nullptr); }

Engine::Routine SkillAssetBundleLoader::LoadAllAssetBundleHeader() {
    KeepAllBundles();
    co_await Engine::NextFrame();
}

Engine::Routine SkillAssetBundleLoader::LoadTutorialAssetBundleHeader() {
    static const std::vector<Lockstep::SkillType> kTutorial = {
        Lockstep::SkillType::SUPER_ROCKET, Lockstep::SkillType::METEOR_SLAM, Lockstep::SkillType::SPREAD_SHOT,
        Lockstep::SkillType::MULTI_BIG_SHOT};
    KeepBundles(&kTutorial);
    co_await Engine::NextFrame();
}

// The first entry that matches hero and skin wins; 0, the skill's own look, stands for a skin
// without an entry.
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
    // Only a fury skill takes a variant, and only one within the side: with 3 entries, 2 gives
    // index 2, while 3 or a negative number falls back to 0. The pointer returned leads into
    // listPathType and holds until KeepBundles next fills it.
    const bool held = isFury && skillID > 0 && static_cast<std::size_t>(skillID) < side.size();
    return &side[held ? static_cast<std::size_t>(skillID) : 0];
}

void SkillAssetBundleLoader::LoadSkillBundle(Lockstep::SkillType skillType, bool isAlly, int32_t skinID, bool isFury,
                                             Lockstep::HeroType heroType) {
    SkillAssetBundleKeyType key;
    // Without fury the variant is 0 whatever the skin, so all heroes share one key for each skill
    // and side.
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
    // A variant the record does not hold is filed as the skill's own, under the key that asked for it.
    if (record->isHasSkillEffect && !IsNameLoaded(names->PrefabSkillName))
        listAssetGameObjectLoaded[key] = LoadNamed(bundle->second, names->PrefabSkillName);
    else if (record->isHasSkillEffect && !listAssetGameObjectLoaded.count(key))
        listAssetGameObjectLoaded[key] = ObjectNamed(names->PrefabSkillName);
    // The bullet is filed apart from the effect: a name already loaded is looked up and not loaded
    // twice, and a key already filed is left alone.
    if (!record->isHasBullet || names->bulletPrefabName.empty()) return;
    if (!IsNameLoaded(names->bulletPrefabName))
        listBulletAssetLoaded[key] = LoadNamed(bundle->second, names->bulletPrefabName);
    else if (!listBulletAssetLoaded.count(key))
        listBulletAssetLoaded[key] = ObjectNamed(names->bulletPrefabName);
}

// The template maps are emptied before the base class unloads, so no key leads to a template of an
// unloaded bundle.
void SkillAssetBundleLoader::UnloadAllAssetBundle() {
    listAssetGameObjectLoaded.clear();
    listBulletAssetLoaded.clear();
    AssetBunldeLoader::UnloadAllAssetBundle();
}

}  // namespace Game
