// The one way the game opens its content bundles. Every bundle is opened at most once a run and stays open:
// the start-up list (interface, tables, texts) first, the in-game list (sim, maps, models, sounds, music) on
// the way into the first match, so that every later match opens nothing. Asking for a bundle again is refused
// and logged, never an error. The game cannot play without its bundles: one that is missing or damaged is a
// BundleError whose message tells the player what to do. It also holds the typed loaders, whose headers run
// once a run on the way into the first match and whose objects each match prepares and forgets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/loading/bullet_loader.h"
#include "client/loading/hero_skin_loader.h"
#include "client/loading/skill_loader.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/routine/routine.h"

namespace Game {

class AssetBundleManager {
public:
    // The bundles a run opens before anything is shown, and those a match needs on top.
    static const std::vector<std::string>& GeneralBundles();
    static const std::vector<std::string>& InGameBundles();

    // `folder` holds the bundles as "<name>.zip"; they are mounted into `bundles`, which outlives the manager.
    // Throws Engine::BundleError when the folder holds no bundle at all.
    AssetBundleManager(Engine::Bundles& bundles, std::filesystem::path folder);
    ~AssetBundleManager();
    AssetBundleManager(const AssetBundleManager&) = delete;
    AssetBundleManager& operator=(const AssetBundleManager&) = delete;

    // The load rule: opens one bundle by name. False when it was requested before in this run (refused,
    // whether or not that first request succeeded); throws Engine::BundleError when it cannot be opened.
    bool LoadAssetBundle(const std::string& name);
    // Opens the general list in order; `Step` is the index being requested, as the start sequence watches.
    void LoadGeneralAssetBundle();
    // Opens the in-game list the first time; later calls find every bundle held and open nothing.
    void LoadInGameAssetBundle();
    // The typed loaders' headers, in order, the first time after the in-game list; later calls end at once.
    Engine::Routine DoLoadHeader();
    // Forgets what the typed loaders loaded for the match that ended; their bundles stay.
    void UnloadAllAssetBundle();

    // Configured by the game with its records before the first match.
    HeroAndSkinAssetBundleLoader& HeroAndSkin() const { return *heroAndSkin_; }
    BulletAssetBundleLoader& Bullets() const { return *bullets_; }
    SkillAssetBundleLoader& Skills() const { return *skills_; }

    bool IsHeld(const std::string& name) const;
    bool IsRequested(const std::string& name) const;
    // How many bundles were opened in this run: each bundle counts once at most.
    int OpenCount() const { return openCount_; }

    int32_t Step = 0;
    bool DoneLoadGeneralAssetBundle = false;
    bool DoneLoadIngameAssetBundle = false;

    Engine::Bundles& Bundles() const { return *bundles_; }

private:
    Engine::Bundles* bundles_;
    std::filesystem::path folder_;
    std::vector<std::string> listLoadedAssetBundle_;  // every name ever requested; never cleared
    std::vector<std::string> held_;
    int openCount_ = 0;
    std::unique_ptr<HeroAndSkinAssetBundleLoader> heroAndSkin_;
    std::unique_ptr<BulletAssetBundleLoader> bullets_;
    std::unique_ptr<SkillAssetBundleLoader> skills_;
    bool isHeaderLoaded_ = false;
};

}  // namespace Game
