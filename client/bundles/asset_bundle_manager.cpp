/*
 * Content bundles are zip files in one folder, mounted by name into a shared tree of files.
 * LoadAssetBundle does the mounting for the general and the in-game lists alike and keeps two
 * records: names asked for and names mounted. The lookups of models, ships and atlases return a
 * name, or none when what they need is not there. The constructor must find at least one zip
 * before it makes the loaders, which reach the bundles through this object.
 */
#include "client/bundles/asset_bundle_manager.h"

#include <algorithm>

#include "client/backend/logins/account_manager.h"
#include "client/bundles/loaders/map_bundle_loader.h"
#include "client/bundles/loaders/menu_model_loader.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_sprites.h"

namespace Game {

// The order counts: bundles are opened from first to last, and Step is the index in this list.
const std::vector<std::string>& AssetBundleManager::GeneralBundles() {
    static const std::vector<std::string> kList = {kMenuSprites, "texts", "tables", "resources"};
    return kList;
}

const std::vector<std::string>& AssetBundleManager::InGameBundles() {
    static const std::vector<std::string> kList = {"sim", "maps", "models", "sounds", "music"};
    return kList;
}

// Throws BundleError when the folder cannot be listed or holds no zip. The iterator is given an
// error code, so a missing folder does not throw a filesystem error but ends in the same message
// as an empty one. One zip is enough to pass; whether the listed bundles are there is not checked
// here.
AssetBundleManager::AssetBundleManager(Engine::Bundles& bundles, std::filesystem::path folder)
    : bundles_(&bundles), folder_(std::move(folder)) {
    std::error_code error;
    bool any = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (entry.path().extension() == ".zip") any = true;
    }
    if (error || !any) {
        throw Engine::BundleError("no content bundles in " + folder_.string() +
                                  "; build the game with ./play --build-only");
    }
    // The loaders are given a source made from this object, so they must not be used after it is
    // gone.
    heroAndSkin_ =
        std::make_unique<HeroAndSkinAssetBundleLoader>(BundleSource(*this), HeroAndSkinAssetBundleLoader::MakeModel);
    bullets_ = std::make_unique<BulletAssetBundleLoader>(BundleSource(*this));
    skills_ = std::make_unique<SkillAssetBundleLoader>(BundleSource(*this));
    robotEffects_ = std::make_unique<RobotEffectAssetBundleLoader>(BundleSource(*this));
    skillSounds_ = std::make_unique<SkillSoundAssetBundleLoader>(BundleSource(*this));
}

AssetBundleManager::~AssetBundleManager() = default;

// Made at the first call and returned again by later ones. Until then GetHeroModel answers none
// for every hero.
MenuModelAssetBundleLoader& AssetBundleManager::MakeMenuModels() {
    if (!menuModelAssetBundle) menuModelAssetBundle = std::make_unique<MenuModelAssetBundleLoader>(*this);
    return *menuModelAssetBundle;
}

// Held means that the mount has returned, so the bundle's files can be read.
bool AssetBundleManager::IsHeld(const std::string& name) const {
    return std::find(held_.begin(), held_.end(), name) != held_.end();
}

// Requested means that LoadAssetBundle has taken the name, whether or not its mount went through.
bool AssetBundleManager::IsRequested(const std::string& name) const {
    return std::find(listLoadedAssetBundle_.begin(), listLoadedAssetBundle_.end(), name) !=
           listLoadedAssetBundle_.end();
}

// Mounts a bundle at most once: true when this call opened it, false when the name was asked for
// before. False does not tell whether the bundle is held; IsHeld does.
bool AssetBundleManager::LoadAssetBundle(const std::string& name) {
    if (IsRequested(name)) {
        Base::Log::Debug("Assetbundle: {} was call to load 2nd time. This not suppose to happen!", name);
        return false;
    }
    // Noted before the mount, while `held_` is filled after it. If Mount throws, the name is
    // requested but not held, and a later call for it returns false.
    listLoadedAssetBundle_.push_back(name);
    bundles_->Mount(folder_ / (name + ".zip"));
    ++openCount_;
    held_.push_back(name);
    // The log tells every opening, so a run's log shows which bundles a match needed and that none was opened twice.
    Base::Log::Info("opened the content bundle {}", name);
    return true;
}

void AssetBundleManager::LoadGeneralAssetBundle() {
    const std::vector<std::string>& list = GeneralBundles();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Set before each bundle, also one already held, so with the four general bundles it runs
        // from 0 to 3. It stays at 3 afterwards; DoneLoadGeneralAssetBundle tells that the loading
        // is over.
        Step = static_cast<int32_t>(i);
        if (!IsHeld(list[i])) LoadAssetBundle(list[i]);
    }
    DoneLoadGeneralAssetBundle = true;
}

// Returns null and creates nothing unless the loading bundle is held, so that one must be opened
// first. Otherwise the scene has the object, and the caller gets a pointer it does not own.
AccountManager* AssetBundleManager::CreateAccountManager(Engine::Scene& scene,
                                                         const std::function<void(AccountManager&)>& setUp) {
    if (!IsHeld(kLoadingBundle)) return nullptr;
    // `setUp` runs inside the creation callback, so the manager is configured before Create
    // returns; an empty `setUp` is skipped.
    Engine::Object& object = scene.Create(AccountManager::kSingletonName, nullptr, [&](Engine::Object& o) {
        AccountManager& manager = o.Add<AccountManager>();
        if (setUp) setUp(manager);
    });
    // Without this the object would go with its scene when the next one is loaded.
    scene.KeepAcrossLoads(object);
    return &object.Require<AccountManager>();
}

void AssetBundleManager::OpenInGameBundles() {
    // Only bundles not yet held are asked for: asking again would be refused and leave nothing in their place.
    for (const std::string& name : InGameBundles()) {
        if (!IsHeld(name) && !IsRequested(name)) LoadAssetBundle(name);
    }
}

std::optional<std::string> AssetBundleManager::GetHeroModel(Lockstep::HeroType heroType, int32_t skinID) const {
    return menuModelAssetBundle ? menuModelAssetBundle->GetHeroSkinModel(heroType, skinID) : std::nullopt;
}

// None when the menu sprites are not held or lack the ship's sprite. The order of the tests
// matters: the sprites are only looked into once their bundle is held.
std::optional<std::string> AssetBundleManager::GetBattleShip(const BattleShipType& ship) const {
    if (!IsHeld(kMenuSprites) || !Engine::UiSprites(*bundles_).Has(ship.battleShipSpriteName)) return std::nullopt;
    return ship.battleShipSpriteName;
}

// Both limits must be met, and both are whole numbers: a height of 720 with 2048 MB gives true,
// while 721 with 2048 MB or 720 with 2049 MB gives false.
bool AssetBundleManager::IsUseVariant(int screenHeight, int memoryMegabytes) {
    return screenHeight < 721 && memoryMegabytes < 2049;
}

std::optional<std::string> AssetBundleManager::LoadAtlasVariant(const std::string& atlasName) const {
    // With the variant in use, "Menu" is looked up as "Menu_Variant" alone; if that is missing the
    // answer is none, even where "Menu" exists.
    const std::string name = varianIsUse ? atlasName + "_Variant" : atlasName;
    // The open bundles share one tree of files: the menu sprites' hold every atlas there is.
    if (bundles_->Has(name)) return name;
    Base::Log::Error("------------Can't register atlas name: {}", name);
    return std::nullopt;
}

}  // namespace Game
