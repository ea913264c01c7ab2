/*
 * Turns each hero's index file into lists of bullet template names, then loads those templates as
 * a match or a single hero needs them. The header routines run first and record, per hero, one set
 * of names for each skin, split into ally and enemy sides. The load calls then map a skin to its
 * set, look the names up and file each loaded object under a key of hero, side, set and step. A
 * hero with no record yields no names, so loading its bullets does nothing.
 */
#include "client/bundles/loaders/bullet_loader.h"

#include <algorithm>

#include "client/bundles/loaders/hero_skin_loader.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"

namespace Game {

BulletAssetBundleLoader::BulletAssetBundleLoader(BundleSource source)
    : AssetBunldeLoader(
          source,
          [](const std::string& bytes, const std::string&) {
              return std::make_unique<BulletTemplate>(Base::ReadJson<BulletTemplate>(bytes));
          },
          kTemplateExtension) {
    // KeepBundle joins Path and the hero's name with nothing between them.
    Path = kPath;
}

void BulletAssetBundleLoader::KeepBundle(Lockstep::HeroType heroType) {
    const std::string name = HeroAndSkinAssetBundleLoader::ModelNameOf(heroType);
    // The heroes' folders lie side by side, and a template is named with its hero's folder, so that no two
    // heroes' names meet in the loaded list.
    const std::optional<KeptBundle> bundle = RequestBundle("");
    if (!bundle) return;
    const std::optional<HeroViewFile> file = ReadIndex<HeroViewFile>(Path + name + kTemplateExtension);
    if (!file) return;
    // A hero can be kept twice, by the tutorial's header and later by the full one. Dropping the
    // old entries first makes the second pass replace them instead of doubling them.
    std::erase_if(listPathType, [&](const BulletPrefabPath& r) { return r.heroType == heroType; });
    std::erase_if(skinBullet, [&](const SkinPrefabID& s) { return s.heroType == heroType; });
    BulletPrefabPath& record = listPathType.emplace_back();
    record.assetBundleName = name;
    record.heroType = heroType;
    // The position in skins serves as both set number and skin number. With three skins and two
    // steps, sets 0, 1 and 2 each get two ally and two enemy names, and skinBullet gets entries
    // for 1 and 2.
    for (std::size_t set = 0; set < file->skins.size(); ++set) {
        BulletIdType& bullets = record.listBullet.emplace_back();
        bullets.bulletID = static_cast<int32_t>(set);
        // A name's position in its list is its step; the load methods rely on this when they fill
        // bulletStep.
        for (int32_t step = 0; step < file->steps; ++step) {
            bullets.listAllyPrefabName.push_back(name + "/" + BulletTemplateName(bullets.bulletID, true, step));
            bullets.listEnemyPrefabName.push_back(name + "/" + BulletTemplateName(bullets.bulletID, false, step));
        }
        // Set 0 is the default and is not listed, as GetBulletIdBySkinId answers 0 for a skin it
        // does not find.
        if (set > 0) skinBullet.push_back({heroType, bullets.bulletID, bullets.bulletID});
    }
    listShareBundleLoaded[heroType] = *bundle;
}

void BulletAssetBundleLoader::KeepAllBundles() {
    for (const Lockstep::HeroType hero : heroes) KeepBundle(hero);
}

Engine::Routine BulletAssetBundleLoader::LoadAllAssetBundleHeader() {
    KeepAllBundles();
    co_await Engine::NextFrame();
}

Engine::Routine BulletAssetBundleLoader::LoadTutorialAssetBundleHeader() {
    // A tutorial hero missing from the configured heroes is skipped.
    for (const Lockstep::HeroType hero : heroes)
        if (hero == Lockstep::HeroType::REDEMPTION_0a || hero == Lockstep::HeroType::OLD_BOOMER_4a) KeepBundle(hero);
    co_await Engine::NextFrame();
}

int32_t BulletAssetBundleLoader::GetBulletIdBySkinId(int32_t skinID, Lockstep::HeroType heroType) const {
    const bool own = std::any_of(skinBullet.begin(), skinBullet.end(),
                                 [&](const SkinPrefabID& s) { return s.heroType == heroType && s.skinID == skinID; });
    // Skin 2 of a hero with three sets gives 2; skin 5 of the same hero gives 0, the default
    // bullets.
    return own ? skinID : 0;
}

// The key's bulletStep is ignored: the answer is the whole list of steps for one side. The pointer
// leads into the hero's record and lasts until that record is replaced.
const std::vector<std::string>* BulletAssetBundleLoader::GetBulletPrefabName(const BulletKey& key) const {
    const BulletPrefabPath* record = RecordOf(key.heroType);
    if (!record || key.bulletID < 0 || static_cast<std::size_t>(key.bulletID) >= record->listBullet.size())
        return nullptr;
    const BulletIdType& set = record->listBullet[static_cast<std::size_t>(key.bulletID)];
    return key.isAlly ? &set.listAllyPrefabName : &set.listEnemyPrefabName;
}

void BulletAssetBundleLoader::LoadBulletBundle(Lockstep::HeroType heroType, bool isTeamWithMain, int32_t skinId) {
    BulletKey key;
    // The step 0 is a placeholder; LoadBundleSync sets the real step for each name.
    key.SetData(heroType, isTeamWithMain, GetBulletIdBySkinId(skinId, heroType), 0);
    LoadBundleSync(key);
}

// Loads the ally side only, one step a frame. The hero's bundle must not be kept again until it
// ends, because names stays in use across the frames.
Engine::Routine BulletAssetBundleLoader::LoadHeroLocal(Lockstep::HeroType heroType, int32_t skinID) {
    BulletKey key;
    key.SetData(heroType, true, GetBulletIdBySkinId(skinID, heroType), 0);
    const std::vector<std::string>* names = GetBulletPrefabName(key);
    if (names && !names->empty()) {
        const KeptBundle& bundle = SharedBundleOf(heroType);
        for (std::size_t i = 0; i < names->size(); ++i) {
            const std::string& name = (*names)[i];
            key.bulletStep = static_cast<int32_t>(i);
            // An object already loaded is filed under this key too, and the loop goes on, whereas
            // LoadBundleSync stops at the first loaded name.
            listAssetGameObjectLoaded[key] = IsNameLoaded(name) ? ObjectNamed(name) : LoadNamed(bundle, name);
            co_await Engine::NextFrame();
        }
    }
    co_await Engine::NextFrame();
}

const KeptBundle& BulletAssetBundleLoader::SharedBundleOf(Lockstep::HeroType heroType) const {
    auto bundle = listShareBundleLoaded.find(heroType);
    if (bundle == listShareBundleLoaded.end())
        throw Engine::BundleError("the bullets of " + Base::EnumToString(heroType) +
                                  " were not opened before the match");
    return bundle->second;
}

void BulletAssetBundleLoader::LoadBundleSync(const BulletKey& key) {
    const std::vector<std::string>* names = GetBulletPrefabName(key);
    if (!names) return;
    const KeptBundle& bundle = SharedBundleOf(key.heroType);
    for (std::size_t i = 0; i < names->size(); ++i) {
        // The steps of a set are loaded together: a name met again means its set is filed already.
        if (IsNameLoaded((*names)[i])) break;
        BulletKey step = key;
        step.bulletStep = static_cast<int32_t>(i);
        // For a set of two steps the objects land under steps 0 and 1 of the same key. A second
        // player with the same hero, side and set stops at the first name and loads nothing.
        listAssetGameObjectLoaded[step] = LoadNamed(bundle, (*names)[i]);
    }
}

}  // namespace Game
