/*
 * Turns the skins table into file names, keeps the bundles that hold those files, and files
 * decoded models and shadows by hero and skin for a match. Control runs in order: PathsOf gives
 * the records, a header load keeps a bundle for each record, LoadHeroAndSkin fills the maps, and
 * the getters only look up what was filed. A hero whose bundle was not kept makes the preparation
 * throw, so a header load must come first. Filed skins point at shared models and shadows, which
 * makes those pointers good only until UnloadAllAssetBundle.
 */
#include "client/bundles/loaders/hero_skin_loader.h"

#include <cctype>
#include <exception>
#include <optional>
#include <vector>

#include "client/data/config/tables/table_files.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"

namespace Game {

HeroAndSkinAssetBundleLoader::HeroAndSkinAssetBundleLoader(BundleSource source, Maker make)
    : AssetBunldeLoader(source, std::move(make), kExtension) {
    Path = kPath;
}

// Cuts at the last underscore, so only the final suffix goes: VAN_GUARD_0c becomes VAN_GUARD and
// then van_guard. A name without an underscore is kept whole.
std::string HeroAndSkinAssetBundleLoader::ModelNameOf(Lockstep::HeroType type) {
    std::string name(Base::EnumToString(type));
    if (const auto cut = name.rfind('_'); cut != std::string::npos) name.resize(cut);
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The position in arraySkinInfo is the skin number, so the order of the table decides the names. A
// hero van_guard with three entries gets van_guard, van_guard_skin1 and van_guard_skin2. The
// folder name stays empty, which makes KeepBundles ask for the shared folder.
std::vector<SkinHeroPath> HeroAndSkinAssetBundleLoader::PathsOf(const SkinFile& skins) {
    std::vector<SkinHeroPath> records;
    for (const SkinItemConfig& hero : skins.arraySkinConfig) {
        SkinHeroPath& record = records.emplace_back();
        record.heroType = static_cast<Lockstep::HeroType>(hero.heroType);
        record.heroContainName = ModelNameOf(record.heroType);
        for (std::size_t n = 0; n < hero.arraySkinInfo.size(); ++n)
            record.listSkinName.push_back(
                {n == 0 ? record.heroContainName : record.heroContainName + "_skin" + std::to_string(n),
                 kSharedShadow});
    }
    return records;
}

// The model is decoded first because the mesh is built from its data. The bytes are copied into a
// vector of unsigned bytes for the decoder, and the file name goes along with them.
std::unique_ptr<LoadedHeroModel> HeroAndSkinAssetBundleLoader::MakeModel(const std::string& bytes,
                                                                         const std::string& file) {
    auto made = std::make_unique<LoadedHeroModel>();
    made->model = Engine::DecodeSkinnedModel(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), file);
    made->mesh = std::make_unique<Engine::Mesh>(made->model.mesh);
    return made;
}

// A hero's own model and its skins' lie in one folder: the one bundle serves as both.
void HeroAndSkinAssetBundleLoader::KeepBundles(const SkinHeroPath& record) {
    const std::optional<KeptBundle> bundle =
        RequestBundle(record.folderName.empty() ? std::string() : record.folderName + "/");
    // A bundle that was not obtained is passed over without an error here; the hero then has no
    // entry in either map, and LoadBundleSync throws when a match asks for it.
    if (!bundle) return;
    listShareBundleLoaded[record.heroType] = *bundle;
    // One entry is filed for each skin number, since LoadBundleSync looks the bundle up by the
    // full skin key.
    for (std::size_t n = 0; n < record.listSkinName.size(); ++n)
        listMainBundleLoaded[SkinKey{static_cast<int32_t>(n), record.heroType}] = *bundle;
}

void HeroAndSkinAssetBundleLoader::KeepAllBundles() {
    for (const SkinHeroPath& record : listPathType) KeepBundles(record);
}

Engine::Routine HeroAndSkinAssetBundleLoader::LoadAllAssetBundleHeader() {
    KeepAllBundles();
    co_await Engine::NextFrame();
}

// Keeps the bundles of two heroes only and stops looking once both are found. Any other hero
// prepared after this header alone ends in the BundleError of LoadBundleSync.
Engine::Routine HeroAndSkinAssetBundleLoader::LoadTutorialAssetBundleHeader() {
    int found = 0;
    for (const SkinHeroPath& record : listPathType) {
        if (record.heroType != Lockstep::HeroType::REDEMPTION_0a &&
            record.heroType != Lockstep::HeroType::OLD_BOOMER_4a)
            continue;
        KeepBundles(record);
        if (++found == 2) break;
    }
    co_await Engine::NextFrame();
}

const std::string* HeroAndSkinAssetBundleLoader::GetHeroName(Lockstep::HeroType heroType) const {
    const SkinHeroPath* record = RecordOf(heroType);
    return record ? &record->heroContainName : nullptr;
}

const Skin_Shadow_HeroPath* HeroAndSkinAssetBundleLoader::GetSkinName(Lockstep::HeroType heroType,
                                                                      int32_t skinID) const {
    const SkinHeroPath* record = RecordOf(heroType);
    // The negative check comes before the cast, which would turn -1 into a huge index. With three
    // skins the numbers 0 to 2 pass and 3 gives null.
    if (!record || skinID < 0 || static_cast<std::size_t>(skinID) >= record->listSkinName.size()) return nullptr;
    return &record->listSkinName[static_cast<std::size_t>(skinID)];
}

// The quality is stored before the load because LoadBundleSync reads it to decide on the shadow.
void HeroAndSkinAssetBundleLoader::LoadHeroAndSkin(Lockstep::HeroType heroType, int32_t skinID, GraphicsType quality) {
    graphicsType = quality;
    SkinKey key;
    key.SetData(skinID, heroType);
    // The fallback needs a record: a hero with three skins asked for skin 5 is prepared under key
    // 0. A hero without a record keeps its number, and LoadBundleSync then returns without filing
    // anything.
    if (RecordOf(heroType) && !GetSkinName(heroType, skinID)) {
        Base::Log::Warn("hero {} has no skin {}; shown in its default skin", Base::EnumToString(heroType), skinID);
        key.skinId = 0;
    }
    LoadBundleSync(key);
}

void HeroAndSkinAssetBundleLoader::LoadBundleSync(const SkinKey& request) {
    const std::string* heroName = GetHeroName(request.heroType);
    const Skin_Shadow_HeroPath* skinPath = GetSkinName(request.heroType, request.skinId);
    if (!heroName || !skinPath) return;
    const std::string& skinName = skinPath->skinName;
    auto shared = listShareBundleLoaded.find(request.heroType);
    auto main = listMainBundleLoaded.find(request);
    if (shared == listShareBundleLoaded.end() || main == listMainBundleLoaded.end()) {
        throw Engine::BundleError("the models of " + std::string(Base::EnumToString(request.heroType)) +
                                  " were not opened before the match");
    }
    // Models are tracked by name, so a second player with the same hero does not load the file
    // again. This must run before the skin is resolved, because skin 0 carries the same name as
    // the hero's model.
    if (!IsNameLoaded(*heroName)) heroPrefabBundleDic[request.heroType] = LoadNamed(shared->second, *heroName);
    // A pair already filed stays as it was first made, shadow included, until the maps are
    // cleared.
    if (skinPrefabBundleDic.count(request)) return;
    // The default skin names the hero's own model, loaded just above.
    const LoadedHeroModel* skin = IsNameLoaded(skinName) ? ObjectNamed(skinName) : LoadNamed(main->second, skinName);
    if (!skin) {
        throw Engine::BundleError("no skin model " + main->second.folder + skinName + kExtension + " for " +
                                  std::string(Base::EnumToString(request.heroType)));
    }
    // Both conditions must hold: at any level other than HIGH the shadow file is not even read,
    // and the pair is filed with a null shadow.
    const bool shadowed = graphicsType == GraphicsType::HIGH && !skinPath->shadowName.empty();
    skinPrefabBundleDic.emplace(
        request, HeroSkinAndShadow{skin, shadowed ? LoadShadow(main->second, skinPath->shadowName) : nullptr});
}

const ShadowComponent* HeroAndSkinAssetBundleLoader::LoadShadow(const KeptBundle& bundle, const std::string& name) {
    // Returning the address of a map element is sound because std::map does not move its elements
    // when others are inserted. Skins that name the same shadow therefore share one object.
    if (auto found = dicShadow.find(name); found != dicShadow.end()) return &found->second;
    const std::string file = bundle.folder + name + kShadowExtension;
    std::optional<ShadowComponent> shadow;
    try {
        // Two failures are told apart: an exception while reading means the file could not be
        // read, while an empty result is reported below as a missing shadow. Both end as a
        // BundleError.
        shadow = ReadIndex<ShadowComponent>(file);
    } catch (const std::exception& e) {
        throw Engine::BundleError("the shadow " + file + " cannot be read (" + e.what() + ")");
    }
    if (!shadow) throw Engine::BundleError("no shadow " + file + " for the skins that name it");
    return &dicShadow.emplace(name, *shadow).first->second;
}

const LoadedHeroModel* HeroAndSkinAssetBundleLoader::GetHeroPrefabLoaded(Lockstep::HeroType heroType) const {
    auto found = heroPrefabBundleDic.find(heroType);
    return found == heroPrefabBundleDic.end() ? nullptr : found->second;
}

const HeroSkinAndShadow* HeroAndSkinAssetBundleLoader::GetSkinPrefabLoaded(Lockstep::HeroType heroType,
                                                                           int32_t skinID) const {
    // Applies the same fallback as LoadHeroAndSkin, so a caller can ask with the number the player
    // sent and still find the pair filed under skin 0. The two must change together.
    const SkinKey key{RecordOf(heroType) && !GetSkinName(heroType, skinID) ? 0 : skinID, heroType};
    auto found = skinPrefabBundleDic.find(key);
    return found == skinPrefabBundleDic.end() ? nullptr : &found->second;
}

// The filed pairs point into dicShadow, so these maps are emptied together. A shadow or pair
// pointer taken from the getters must not be used afterwards.
void HeroAndSkinAssetBundleLoader::UnloadAllAssetBundle() {
    dicShadow.clear();
    heroPrefabBundleDic.clear();
    skinPrefabBundleDic.clear();
    AssetBunldeLoader::UnloadAllAssetBundle();
}

}  // namespace Game
