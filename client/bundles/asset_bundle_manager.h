// The one way the game opens its content bundles. Every bundle is opened at most once a run and stays open:
// the start-up list (interface, texts, tables, resources) first, the in-game list (sim, maps, models, sounds,
// music) on the way into the first match, so that every later match opens nothing. Asking for a bundle again
// is refused and logged, never an error. The game cannot play without its bundles: one that is missing or
// damaged is a BundleError whose message tells the player what to do. It also holds the typed loaders, whose
// headers run once a run on the way into the first match and whose objects each match prepares and forgets.
//
// Each match also takes its control objects (the templates of its controller and interface, common to every
// mode or of its own mode) from the layouts of the game-control bundle, and the map of its mode from the map
// loader; both are forgotten when the match is left. The tutorial opens what it needs of the same bundles,
// keeping those already held, and loads the control objects of the team star mode at once.
//
// Each match also takes the table of the heroes' status and event effects with its control objects, and the
// sounds of every skill it prepares; both are forgotten with the match's objects.
//
// A newcomer's matches also take the help with the controls ("TutorialHelper") from a small bundle of its own,
// which the first in-game load opens only for a player who still needs it, and the tutorial always.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/bundles/loaders/bullet_loader.h"
#include "client/bundles/loaders/hero_skin_loader.h"
#include "client/bundles/loaders/robot_fx_loader.h"
#include "client/bundles/loaders/skill_loader.h"
#include "client/bundles/loaders/skill_sound_loader.h"
#include "client/data/save/game_modes.h"
#include "platform/base/json_value.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/scene.h"

namespace Game {

class AccountManager;
class MapPrefabAssetBundleLoader;
class MenuModelAssetBundleLoader;
struct BattleShipType;
// The game controller as made, with its parts; the match's flow, which knows their kinds, defines it.
struct GameControllerInstance;

// The kinds of control object a match takes from the manager.
enum class INGAME_CONTROLER : int32_t {
    GAME_CONTROLER = 1,
    GUI = 2,
    PLAYERUI = 4,
    JOYSTICK_MOVE_CANVAS = 3,
    MY_PLAYER_SHADOW = 5,
    CANVAS_RANGEMAIN = 6,
    SENSOR_ENVIROMENT = 7
};

// A control object's template by its name in the game-control bundle.
struct PrefabControlerName {
    INGAME_CONTROLER ControlType = INGAME_CONTROLER::GUI;
    std::string Name;
};

// The control objects of one mode; an empty list falls back to the first mode's.
struct GameModePrefabControler {
    InGameMode mode = InGameMode::TEAM_COLLECT_STAR;
    std::vector<PrefabControlerName> prefabNameConfig;
};

// The game-over template of one mode.
struct PrefabEndGame {
    InGameMode mode = InGameMode::TEAM_COLLECT_STAR;
    std::string Name;
};

// A template is a layout document; none when the bundle lacks it.
using ControlTemplate = std::shared_ptr<const Base::JsonValue>;

// One loaded control object.
struct INGAME_CONTROLER_PREFAB {
    INGAME_CONTROLER ControlType = INGAME_CONTROLER::GUI;
    InGameMode mode = InGameMode::TEAM_COLLECT_STAR;
    bool isGeneral = false;
    ControlTemplate Prefab;
};

class AssetBundleManager {
public:
    // The bundles a run opens before anything is shown, and those a match needs on top.
    static const std::vector<std::string>& GeneralBundles();
    static const std::vector<std::string>& InGameBundles();
    // The bundle of the interface's sprites, the first of the general list.
    static constexpr const char* kMenuSprites = "ui";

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
    // The bundle of the loading screen (with the lock over it), which the interface's sprites share.
    static constexpr const char* kLoadingBundle = kMenuSprites;
    // Makes the run's account manager at the top of `scene`, kept across scene loads, once the loading bundle
    // is held: its start-up check ends in a loading sequence. `setUp` wires it before its first frame. Before
    // the bundle is held it makes nothing and returns null, so the texts, which call it, load after it.
    AccountManager* CreateAccountManager(Engine::Scene& scene, const std::function<void(AccountManager&)>& setUp);
    // Opens every bundle of the in-game list that is not held yet: the game scene's load, and a program that
    // shows the whole content at once (the gallery, the contact sheets).
    void OpenInGameBundles();
    // The first call of the run starts the first in-game load (the loaders' headers, the game scene's bundles,
    // the match's control objects and those of its mode); every later call loads the assets of the current mode.
    // Needs the map loader, which runs these routines on its object.
    void LoadInGameAssetBundle();
    // The same, run inside the caller's routine, so that the caller goes on in the frame the load ends.
    Engine::Routine AwaitInGameAssetBundle();
    // The typed loaders' headers, in order, the skill sounds' last; once a run.
    Engine::Routine DoLoadHeader();
    // The common control objects and the table of the heroes' effects, once per match (again after each
    // UnloadAllAssetBundle).
    void LoadInGameControlObject();
    // The control objects and the map of the current mode, unless they are loaded or loading already.
    void LoadInGameAssetByMode();
    // The tutorial's help bundle (unless held), headers, the heroes' effects, its control objects and its map;
    // its scene's bundles come with LoadTutorialScene.
    Engine::Routine DoLoadAssetBundleTutorial();
    // The help with the controls that the common control objects took, none when they took none; the match
    // shows it over a newcomer's battles.
    const ControlTemplate& BattleHelpTutorialPrefab() const { return battleHelpTutorialPrefab; }
    // The game-over template of `mode`, kept until the match is left and made at once by `makeGameOver`.
    Engine::Routine DoLoadGameOver(InGameMode mode);
    // Forgets what the match loaded: the game-over world's models and medals (back to their pools), its control
    // objects, map, game controller, the typed loaders' objects, the skill sounds and the heroes' effects;
    // bundles stay.
    void UnloadAllAssetBundle();
    // The first call of the run starts the menu scene's load; later calls do nothing. The menu reads the
    // start-up bundles only, so its load waits for them and opens nothing of its own.
    void DoLoadMenuScene();
    // The hero models of the menus (all heroes) or of the tutorial (its two), then the game-over world takes the
    // loader's dictionary of hero skins through loadHeroDictionary. Nothing without a menu model loader.
    Engine::Routine LoadMenuModel(bool loadTutorial);
    // The bundles of a scene, once the start-up bundles are open. The login scene reads those only; the game
    // and the tutorial scenes read the in-game list, of which this opens what the loaders' headers did not
    // (the simulation's content, the sounds and the music). A bundle held already is not asked for again.
    Engine::Routine LoadLoginScene();
    Engine::Routine LoadGameScene();
    Engine::Routine LoadTutorialScene();
    // Makes the game controller of the current mode from its template, replacing the one before, and keeps it
    // with its parts; a mode without one logs it and makes none.
    void InstancesGameControl();

    // The first entry of the by-mode or the common list of that kind; none when there is none.
    ControlTemplate GetControlObjectByType(INGAME_CONTROLER type, bool isByMode) const;
    const ControlTemplate& GameOverPrefab() const { return gameOverPrefab; }

    // One player's preparation while its match loads, once the first in-game load is done: the hero and skin
    // (logged on the admin log), the weapon's bullets, and each skill with its sounds; `isTeamWithMain` when
    // the player is on the local player's side. Throws Engine::BundleError when a loader's bundle was never
    // opened. At the high graphics level the skin comes with its shadow.
    void PrepareLoadSkin(Lockstep::HeroType heroType, uint8_t skinID, GraphicsType graphicsType);
    void PrepareLoadBullet(Lockstep::HeroType heroType, bool isTeamWithMain, int32_t skinID);
    void PrepareLoadSkill(Lockstep::SkillType skillType, bool isTeamWithMain, bool isFury, int32_t skinID,
                          Lockstep::HeroType heroType);

    // Configured by the game with its records before the first match.
    HeroAndSkinAssetBundleLoader& HeroAndSkin() const { return *heroAndSkin_; }
    BulletAssetBundleLoader& Bullets() const { return *bullets_; }
    SkillAssetBundleLoader& Skills() const { return *skills_; }
    // Configured from the content as their bundles are held.
    RobotEffectAssetBundleLoader& RobotEffects() const { return *robotEffects_; }
    SkillSoundAssetBundleLoader& SkillSounds() const { return *skillSounds_; }
    // The map loader, whose object runs the manager's routines; it outlives the manager's use of it.
    void SetMapLoader(MapPrefabAssetBundleLoader& loader) { mapAssetBundleLoader = &loader; }
    MapPrefabAssetBundleLoader* MapLoader() const { return mapAssetBundleLoader; }
    // The menu model loader, made once the game lists the heroes it files (a second call answers the same one),
    // and kept for the run; none before.
    MenuModelAssetBundleLoader& MakeMenuModels();
    MenuModelAssetBundleLoader* MenuModels() const { return menuModelAssetBundle.get(); }
    // The menu models' model of a hero's skin (its number within the hero); none without the loader or the
    // model.
    std::optional<std::string> GetHeroModel(Lockstep::HeroType heroType, int32_t skinID) const;
    // The sprite a ship flies under, when the menu sprite bundle is held and has it; else none.
    std::optional<std::string> GetBattleShip(const BattleShipType& ship) const;

    // A small device (a screen at most 720 pixels high with at most 2048 MB of memory) draws the sprite
    // atlases' small copies, the folders named as the atlas with "_Variant" after it. The game sets
    // `varianIsUse` by the rule once, when it knows its screen.
    static bool IsUseVariant(int screenHeight, int memoryMegabytes);
    bool varianIsUse = false;
    // The folder a sprite atlas (a folder of sprites) is drawn from: the atlas itself or its small copy, when
    // an open bundle holds it; none, logged, when none does.
    std::optional<std::string> LoadAtlasVariant(const std::string& atlasName) const;
    // The in-game mode of the party's current choice.
    std::function<InGameMode()> currentMode;
    // The local player's battle count (none set: a newcomer), and whether the loading screen has seen the
    // realtime link start (none set: not yet).
    std::function<int32_t()> battleCount;
    std::function<bool()> isLoadingSceneLoaded;
    // Set by the game: the game-over world's return of its models and medals to their pools; the making of a
    // game controller from its template, which finds the parts the match takes from inside it (the one made
    // before goes, through destroyGameController, when the next is made or the match is left); the making of
    // the game-over screen from its template, shown once the result is known.
    std::function<void()> despawnGameOver;
    std::function<std::shared_ptr<const GameControllerInstance>(const Base::JsonValue&)> makeGameController;
    std::function<void()> destroyGameController;
    std::function<void(const Base::JsonValue&)> makeGameOver;
    // Set by the game: the game-over world's LoadHeroDictionary, given the menu model loader once it has loaded.
    std::function<void(const MenuModelAssetBundleLoader&)> loadHeroDictionary;
    // The game controller made last, with its intro (startEffect), middle star's spawner (SpawnStar), effect
    // controller (newEffectController) and in-match audio (ingameAudio), each none when its template has
    // none; kept until the next is made or the match's objects are forgotten, unless a match takes it over.
    std::shared_ptr<const GameControllerInstance> GameCTroller;

    // The control objects per mode and common to all, and the game-over template per mode; names of layouts
    // in the game-control bundle.
    static constexpr const char* kGameControl = "ui/layouts/";
    // The bundle of the help with the controls, and the help's template in it.
    static constexpr const char* kBattleHelpBundle = "tutoriabattlehelp";
    static constexpr const char* kBattleHelpTemplate = "TutorialHelper";
    std::vector<GameModePrefabControler> arr_ingame_controller;
    std::vector<PrefabControlerName> arr_ingame_controller_general;
    std::vector<PrefabEndGame> gameOver;

    bool IsHeld(const std::string& name) const;
    bool IsRequested(const std::string& name) const;
    // How many bundles were opened in this run: each bundle counts once at most.
    int OpenCount() const { return openCount_; }

    int32_t Step = 0;
    bool DoneLoadGeneralAssetBundle = false;
    bool IsNeedLoadInGameAssetBundle = true;
    bool DoneLoadIngameAssetBundle = false;
    bool IsNeedLoadGameControl = true;
    bool isDoneLoadCoreAssetBundle = false;
    bool IsNeedLoadAssetByMode = true;
    bool IsLoadingAssetByMode = false;
    bool IsDoneLoadAssetByMode = false;
    bool IsNeedLoadMenuScene = true;
    bool DoneLoadMenuScene = false;
    InGameMode Mode() const { return mode; }
    std::size_t ByModeCount() const { return listPrefabByMode.size(); }
    std::size_t CommonCount() const { return listControlerPrefab.size(); }

    Engine::Bundles& Bundles() const { return *bundles_; }

private:
    Engine::Routine LoadIngameAssetBundleAnHeader();
    void LoadGameControllerObject();
    Engine::Routine DoLoadAssetByMode();
    void LoadGameControllerObjectTutorial();
    Engine::Routine LoadMenuScene();
    Engine::Routine WaitForGeneralBundles();
    // The control objects named for `forMode`, with the fallback to the first entry.
    const std::vector<PrefabControlerName>* NamesOf(InGameMode forMode) const;
    // The template of `name` in `folder`, none when the bundle lacks it.
    ControlTemplate LoadTemplate(const std::string& name, std::string_view folder = kGameControl) const;
    InGameMode PartyMode() const;
    bool NeedsBattleHelp() const;
    // Opens the help's bundle unless it was asked for before.
    void OpenBattleHelpBundle();

    Engine::Bundles* bundles_;
    std::filesystem::path folder_;
    std::vector<std::string> listLoadedAssetBundle_;  // every name ever requested; never cleared
    std::vector<std::string> held_;
    int openCount_ = 0;
    std::unique_ptr<HeroAndSkinAssetBundleLoader> heroAndSkin_;
    std::unique_ptr<BulletAssetBundleLoader> bullets_;
    std::unique_ptr<SkillAssetBundleLoader> skills_;
    std::unique_ptr<RobotEffectAssetBundleLoader> robotEffects_;
    std::unique_ptr<SkillSoundAssetBundleLoader> skillSounds_;
    bool isHeaderLoaded_ = false;
    MapPrefabAssetBundleLoader* mapAssetBundleLoader = nullptr;
    std::unique_ptr<MenuModelAssetBundleLoader> menuModelAssetBundle;
    InGameMode mode = InGameMode::TEAM_COLLECT_STAR;
    InGameMode modeLoading = InGameMode::TEAM_COLLECT_STAR;
    std::vector<INGAME_CONTROLER_PREFAB> listControlerPrefab;
    std::vector<INGAME_CONTROLER_PREFAB> listPrefabByMode;
    ControlTemplate gameOverPrefab;
    ControlTemplate battleHelpTutorialPrefab;
};

}  // namespace Game
