// The templates of the heroes' weapon bullets, by hero, side, bullet set and step. Each hero's bullets lie in a
// folder of their own; a hero's weapon fires a sequence of steps, each step with its own template for our side
// and for the other, and every skin brings a set of its own (set n for skin n). The header keeps each hero's
// folder once a run; a match's preparation loads the templates of every player's hero, skin and side, each
// file once, and the bullet registry of the match files them by bullet step.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/bundles/typed_bundle_loader.h"
#include "client/bundles/view_templates.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

struct BulletIdType {
    int32_t bulletID = 0;
    std::vector<std::string> listAllyPrefabName;  // one a step
    std::vector<std::string> listEnemyPrefabName;
};

struct BulletPrefabPath {
    std::string assetBundleName;  // the hero's folder below Path
    Lockstep::HeroType heroType{};
    std::vector<BulletIdType> listBullet;  // by bullet id; 0 is the hero's own
};

// A hero skin that has templates of its own: its bullet set (Part of the skill loader's list too, where
// `prefabID` names a fury's variant).
struct SkinPrefabID {
    Lockstep::HeroType heroType{};
    int32_t prefabID = 0;
    int32_t skinID = 0;
};

struct BulletKey {
    Lockstep::HeroType heroType{};
    bool isAlly = false;
    int32_t bulletID = 0;
    int32_t bulletStep = 0;
    void SetData(Lockstep::HeroType hero, bool ally, int32_t id, int32_t step) {
        heroType = hero;
        isAlly = ally;
        bulletID = id;
        bulletStep = step;
    }
    auto operator<=>(const BulletKey&) const = default;  // NOLINT(modernize-use-nullptr): no pointer here
};

class BulletAssetBundleLoader
    : public AssetBunldeLoader<BulletPrefabPath, BulletKey, Lockstep::HeroType, BulletTemplate> {
public:
    explicit BulletAssetBundleLoader(BundleSource source);

    static constexpr const char* kPath = kBulletTemplateFolder;

    // The heroes whose bullets the header looks for: one a hero of the skins table. The header makes each
    // hero's record from its file (one set a skin, by skin number) and lists every skin past the default one
    // whose set the file holds as a skin with bullets of its own.
    std::vector<Lockstep::HeroType> heroes;

    Engine::Routine LoadAllAssetBundleHeader() override;
    Engine::Routine LoadTutorialAssetBundleHeader() override;
    // The full header's work at once, for a program that shows bullets outside a loading sequence.
    void KeepAllBundles();

    // The bullet set of a hero skin: the skin's own when it has one, else the hero's (0).
    int32_t GetBulletIdBySkinId(int32_t skinID, Lockstep::HeroType heroType) const;
    // The preparation of one player. Throws Engine::BundleError when the hero's folder was never kept.
    void LoadBulletBundle(Lockstep::HeroType heroType, bool isTeamWithMain, int32_t skinId);
    // The ally side's bullets of a hero skin, a step a frame. Unlike a preparation it does not stop at a name
    // loaded already: every step is filed, a loaded one with the template it gave. Throws Engine::BundleError
    // when the hero's folder was never kept.
    Engine::Routine LoadHeroLocal(Lockstep::HeroType heroType, int32_t skinID);
    // The names of a key's steps; null when the hero has no record or no such set.
    const std::vector<std::string>* GetBulletPrefabName(const BulletKey& key) const;

    // What preparations filed, by key; a template the folder lacked is filed as null.
    const std::map<BulletKey, const BulletTemplate*>& Loaded() const { return listAssetGameObjectLoaded; }

    std::vector<SkinPrefabID> skinBullet;

private:
    void KeepBundle(Lockstep::HeroType heroType);
    void LoadBundleSync(const BulletKey& key);
    // The hero's kept folder; throws Engine::BundleError when the header never kept it.
    const KeptBundle& SharedBundleOf(Lockstep::HeroType heroType) const;
    const BulletPrefabPath* RecordOf(Lockstep::HeroType heroType) const {
        return RecordWith(&BulletPrefabPath::heroType, heroType);
    }
};

}  // namespace Game
