// The heroes' models and their skins' models, by hero and skin number. The header keeps each configured hero's
// bundle once a run; a match's preparation loads, for every player, the hero's model and the skin's, each file
// once, and the hero views take them from here. A skin number the hero does not have (another player's data is
// not ours to trust) is shown as the hero's default skin, with a warning and nothing filed under it. At the high
// graphics level a skin comes with the shadow it names from its bundle, loaded once and shared by every skin
// that names it; below it, or for a skin that names none, the skin casts no shadow.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/bundles/typed_bundle_loader.h"
#include "client/data/config/graphics/graphics_type.h"
#include "platform/base/fields.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/model_loader.h"
#include "rules/skins.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

using Rules::SkinFile;

// A decoded hero model; `mesh` is made by the game's maker (it needs a live GL context) and absent in tests
// that only look at the filing.
struct LoadedHeroModel {
    Engine::SkinnedModel model;
    std::unique_ptr<Engine::Mesh> mesh;
};

// The soft shadow a hero casts on the ground (a `.json` of the skin bundle, content/models/heroes/*.yaml of the
// kind hero_shadow): its radius in world units and how dark it is.
struct ShadowComponent {
    float shadowRadius = 0.9f;
    float shadowStrength = 0.35f;
};
BOOST_DESCRIBE_STRUCT(ShadowComponent, (), (shadowRadius, shadowStrength))

// A skin's model and the shadow it names in the same bundle (empty for none).
struct Skin_Shadow_HeroPath {
    std::string skinName;
    std::string shadowName;
};

struct SkinHeroPath {
    std::string folderName;  // the hero's folder below Path; empty when the heroes share one
    Lockstep::HeroType heroType{};
    std::string heroContainName;                     // the hero's own model
    std::vector<Skin_Shadow_HeroPath> listSkinName;  // the skins, by skin number
};

// A prepared skin: its model, and its shadow or none.
struct HeroSkinAndShadow {
    const LoadedHeroModel* skin = nullptr;
    const ShadowComponent* shadow = nullptr;
};

struct SkinKey {
    int32_t skinId = 0;
    Lockstep::HeroType heroType{};
    void SetData(int32_t skin, Lockstep::HeroType hero) {
        skinId = skin;
        heroType = hero;
    }
    auto operator<=>(const SkinKey&) const = default;  // NOLINT(modernize-use-nullptr): no pointer here
};

class HeroAndSkinAssetBundleLoader
    : public AssetBunldeLoader<SkinHeroPath, SkinKey, Lockstep::HeroType, LoadedHeroModel> {
public:
    static constexpr const char* kPath = "models/heroes/";
    static constexpr const char* kExtension = ".glb";
    static constexpr const char* kShadowExtension = ".json";
    // The blob every hero's skins cast.
    static constexpr const char* kSharedShadow = "hero_shadow";

    HeroAndSkinAssetBundleLoader(BundleSource source, Maker make);

    // "van_guard" for VAN_GUARD_0c: the hero's name without its suffix, in lower case.
    static std::string ModelNameOf(Lockstep::HeroType type);
    // One record per hero of the skins table: its default skin is the hero's own model, skin n its "_skin<n>";
    // every skin casts the shared shadow.
    static std::vector<SkinHeroPath> PathsOf(const SkinFile& skins);
    // Decodes the model and makes its mesh.
    static std::unique_ptr<LoadedHeroModel> MakeModel(const std::string& bytes, const std::string& file);

    Engine::Routine LoadAllAssetBundleHeader() override;
    // The full header's work at once, for a program that shows heroes outside a loading sequence.
    void KeepAllBundles();
    Engine::Routine LoadTutorialAssetBundleHeader() override;
    void UnloadAllAssetBundle() override;

    // The preparation of one player at a graphics level, which the loader keeps. Throws Engine::BundleError
    // when the hero's bundle was never obtained, or when the shadow a skin names cannot be read.
    void LoadHeroAndSkin(Lockstep::HeroType heroType, int32_t skinID, GraphicsType quality);

    const std::string* GetHeroName(Lockstep::HeroType heroType) const;
    // Null when the hero has no record or no skin of that number.
    const Skin_Shadow_HeroPath* GetSkinName(Lockstep::HeroType heroType, int32_t skinID) const;
    // What preparation filed; null when nothing was (or the bundle lacked the model). A skin number the hero
    // does not have gives its default skin.
    const LoadedHeroModel* GetHeroPrefabLoaded(Lockstep::HeroType heroType) const;
    const HeroSkinAndShadow* GetSkinPrefabLoaded(Lockstep::HeroType heroType, int32_t skinID) const;

    std::size_t FiledSkins() const { return skinPrefabBundleDic.size(); }
    std::size_t LoadedShadows() const { return dicShadow.size(); }
    // The level of the last preparation.
    GraphicsType graphicsType = GraphicsType::HIGH;

private:
    const SkinHeroPath* RecordOf(Lockstep::HeroType heroType) const {
        return RecordWith(&SkinHeroPath::heroType, heroType);
    }
    void KeepBundles(const SkinHeroPath& record);
    void LoadBundleSync(const SkinKey& request);
    const ShadowComponent* LoadShadow(const KeptBundle& bundle, const std::string& name);

    std::map<Lockstep::HeroType, const LoadedHeroModel*> heroPrefabBundleDic;
    std::map<SkinKey, HeroSkinAndShadow> skinPrefabBundleDic;
    std::map<std::string, ShadowComponent> dicShadow;
};

}  // namespace Game
