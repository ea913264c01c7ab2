// The heroes' models and their skins' models, by hero and skin number. The header keeps each configured hero's
// bundle once a run; a match's preparation loads, for every player, the hero's model and the skin's, each file
// once, and the hero views take them from here. A skin number the hero does not have (another player's data is
// not ours to trust) is shown as the hero's default skin, with a warning and nothing filed under it. Shadows are
// drawn from the hero's own model, so no skin names one.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/loading/typed_bundle_loader.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/model_loader.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

struct SkinFile;

// A decoded hero model; `mesh` is made by the game's maker (it needs a live GL context) and absent in tests
// that only look at the filing.
struct LoadedHeroModel {
    Engine::SkinnedModel model;
    std::unique_ptr<Engine::Mesh> mesh;
};

struct SkinHeroPath {
    std::string folderName;  // the hero's folder below Path; empty when the heroes share one
    Lockstep::HeroType heroType{};
    std::string heroContainName;            // the hero's own model
    std::vector<std::string> listSkinName;  // the skins' models, by skin number
};

struct SkinKey {
    int32_t skinId = 0;
    Lockstep::HeroType heroType{};
    void SetData(int32_t skin, Lockstep::HeroType hero) {
        skinId = skin;
        heroType = hero;
    }
    auto operator<=>(const SkinKey&) const = default;
};

class HeroAndSkinAssetBundleLoader
    : public AssetBunldeLoader<SkinHeroPath, SkinKey, Lockstep::HeroType, LoadedHeroModel> {
public:
    static constexpr const char* kPath = "models/heroes/";
    static constexpr const char* kExtension = ".glb";

    HeroAndSkinAssetBundleLoader(BundleSource source, Maker make);

    // "van_guard" for VAN_GUARD_0c: the hero's name without its suffix, in lower case.
    static std::string ModelNameOf(Lockstep::HeroType type);
    // One record per hero of the skins table: its default skin is the hero's own model, skin n its "_skin<n>".
    static std::vector<SkinHeroPath> PathsOf(const SkinFile& skins);
    // Decodes the model and makes its mesh.
    static std::unique_ptr<LoadedHeroModel> MakeModel(const std::string& bytes, const std::string& file);

    Engine::Routine LoadAllAssetBundleHeader() override;
    // The full header's work at once, for a program that shows heroes outside a loading sequence.
    void KeepAllBundles();
    Engine::Routine LoadTutorialAssetBundleHeader() override;
    void UnloadAllAssetBundle() override;

    // The preparation of one player. Throws Engine::BundleError when the hero's bundle was never obtained.
    void LoadHeroAndSkin(Lockstep::HeroType heroType, int32_t skinID);

    const std::string* GetHeroName(Lockstep::HeroType heroType) const;
    // Null when the hero has no record or no skin of that number.
    const std::string* GetSkinName(Lockstep::HeroType heroType, int32_t skinID) const;
    // What preparation filed; null when nothing was (or the bundle lacked the model). A skin number the hero
    // does not have gives its default skin.
    const LoadedHeroModel* GetHeroPrefabLoaded(Lockstep::HeroType heroType) const;
    const LoadedHeroModel* GetSkinPrefabLoaded(Lockstep::HeroType heroType, int32_t skinID) const;

    std::size_t FiledSkins() const { return skinPrefabBundleDic.size(); }

private:
    const SkinHeroPath* RecordOf(Lockstep::HeroType heroType) const {
        return RecordWith(&SkinHeroPath::heroType, heroType);
    }
    void KeepBundles(const SkinHeroPath& record);
    void LoadBundleSync(const SkinKey& request);

    std::map<Lockstep::HeroType, const LoadedHeroModel*> heroPrefabBundleDic;
    std::map<SkinKey, const LoadedHeroModel*> skinPrefabBundleDic;
};

}  // namespace Game
