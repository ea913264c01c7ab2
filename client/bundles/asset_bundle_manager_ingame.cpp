// What the manager loads after start-up: the first in-game load of the run, each match's control objects and
// those of its mode with its map, a newcomer's help with the controls, the tutorial's load, the scenes'
// bundles, the game-over template, and the unload between matches.
#include <algorithm>
#include <stdexcept>

#include "client/bundles/asset_bundle_manager.h"
#include "client/bundles/loaders/map_bundle_loader.h"
#include "client/bundles/loaders/menu_model_loader.h"
#include "client/common/helper.h"
#include "client/data/config/constant.h"
#include "platform/base/enum_names.h"
#include "platform/base/json_value.h"
#include "platform/base/log.h"
#include "platform/engine/device/bundle_json.h"

namespace Game {

namespace {

// Every mode plays the maps of this arena.
constexpr ArenaType kMatchArena = ArenaType::RECRUIT;

}  // namespace

// With no currentMode set, the mode loaded last stands in for the party's choice, so
// LoadInGameAssetByMode then sees no change of mode.
InGameMode AssetBundleManager::PartyMode() const { return currentMode ? currentMode() : mode; }

bool AssetBundleManager::NeedsBattleHelp() const {
    // The comparison is strict: a player whose battle count has reached BATTLE_NEED_HELP no longer
    // counts as a newcomer. Without a battleCount callback the count is taken as 0.
    return (battleCount ? battleCount() : 0) < Constant::BATTLE_NEED_HELP;
}

void AssetBundleManager::OpenBattleHelpBundle() {
    // A name stays on the requested list even when its first request failed, so testing IsHeld
    // alone would ask again for a bundle that LoadAssetBundle refuses.
    if (!IsHeld(kBattleHelpBundle) && !IsRequested(kBattleHelpBundle)) LoadAssetBundle(kBattleHelpBundle);
}

ControlTemplate AssetBundleManager::LoadTemplate(const std::string& name, std::string_view folder) const {
    const std::string path = std::string(folder) + name + ".json";
    // An absent layout is a warning and a null template, not an error. The callers that fill the
    // control lists still file an entry for it, with a null Prefab.
    if (name.empty() || !bundles_->Has(path)) {
        Base::Log::Warn("no template '{}' in {}", name, folder);
        return nullptr;
    }
    return std::make_shared<const Base::JsonValue>(Engine::ReadBundleJson(*bundles_, path));
}

// The result points into arr_ingame_controller, so use it before that list is changed. It is null
// when the list is empty, or when neither the mode's own entry nor the first entry names anything.
const std::vector<PrefabControlerName>* AssetBundleManager::NamesOf(InGameMode forMode) const {
    if (arr_ingame_controller.empty()) return nullptr;
    const auto entry = std::find_if(arr_ingame_controller.begin(), arr_ingame_controller.end(),
                                    [forMode](const GameModePrefabControler& e) { return e.mode == forMode; });
    if (entry != arr_ingame_controller.end() && !entry->prefabNameConfig.empty()) return &entry->prefabNameConfig;
    const auto& first = arr_ingame_controller.front().prefabNameConfig;
    return first.empty() ? nullptr : &first;
}

// The first entry of the kind decides: if its template was not found, the answer is null even when
// a later entry of the same kind has one.
ControlTemplate AssetBundleManager::GetControlObjectByType(INGAME_CONTROLER type, bool isByMode) const {
    const std::vector<INGAME_CONTROLER_PREFAB>& list = isByMode ? listPrefabByMode : listControlerPrefab;
    const auto found = std::find_if(list.begin(), list.end(),
                                    [type](const INGAME_CONTROLER_PREFAB& p) { return p.ControlType == type; });
    return found == list.end() ? nullptr : found->Prefab;
}

void AssetBundleManager::LoadInGameAssetBundle() {
    if (!mapAssetBundleLoader) throw std::logic_error("the in-game loads run on the map loader, and none is set");
    mapAssetBundleLoader->Start(AwaitInGameAssetBundle());
}

Engine::Routine AssetBundleManager::AwaitInGameAssetBundle() {
    if (!mapAssetBundleLoader) throw std::logic_error("the in-game loads run on the map loader, and none is set");
    // After the first load of the run this only starts the by-mode load on the map loader and
    // returns without waiting for it; IsDoneLoadAssetByMode tells when the control objects are in.
    // The common control objects are not loaded on this path: after an unload,
    // LoadInGameControlObject has to be called as well, or DoLoadAssetByMode keeps waiting before
    // it makes the controller.
    if (!IsNeedLoadInGameAssetBundle) {
        LoadInGameAssetByMode();
        co_return;
    }
    // Cleared before the wait, so that a call arriving while the first load is running takes the
    // by-mode path instead of starting the headers a second time.
    IsNeedLoadInGameAssetBundle = false;
    co_await LoadIngameAssetBundleAnHeader();
}

Engine::Routine AssetBundleManager::LoadIngameAssetBundleAnHeader() {
    if (NeedsBattleHelp()) OpenBattleHelpBundle();
    co_await DoLoadHeader();
    co_await LoadGameScene();
    LoadInGameControlObject();
    // Releases any by-mode load waiting in DoLoadAssetByMode. It is set after the common control
    // objects are read, so a load released here finds them filed.
    DoneLoadIngameAssetBundle = true;
    LoadInGameAssetByMode();
}

Engine::Routine AssetBundleManager::DoLoadHeader() {
    if (isHeaderLoaded_) co_return;
    // Set before the first wait, so a second call returns at once even while the headers are still
    // being read. The tutorial's headers leave this flag alone, so the first match after a
    // tutorial still reads the full ones.
    isHeaderLoaded_ = true;
    if (mapAssetBundleLoader) co_await mapAssetBundleLoader->LoadHeader();
    co_await heroAndSkin_->LoadAllAssetBundleHeader();
    co_await bullets_->LoadAllAssetBundleHeader();
    co_await skills_->LoadAllAssetBundleHeader();
    co_await skillSounds_->LoadHeader();
}

void AssetBundleManager::LoadInGameControlObject() {
    // UnloadAllAssetBundle sets this flag again and empties the common list in the same call. The
    // two belong together, because LoadGameControllerObject appends without clearing.
    if (!IsNeedLoadGameControl) return;
    IsNeedLoadGameControl = false;
    LoadGameControllerObject();
}

// Templates are read at once: no load of a match waits a frame for them.
void AssetBundleManager::LoadGameControllerObject() {
    for (const PrefabControlerName& entry : arr_ingame_controller_general) {
        listControlerPrefab.push_back({.ControlType = entry.ControlType,
                                       .mode = InGameMode::TEAM_COLLECT_STAR,
                                       .isGeneral = true,
                                       .Prefab = LoadTemplate(entry.Name)});
    }
    // Once the realtime link has started, only a newcomer takes the help. Its bundle is open only where the
    // first in-game load or the tutorial found a newcomer: a newcomer who came later (another account after a
    // reset) opens it now, and anyone else takes nothing from a bundle that was never opened.
    const bool needsHelp = NeedsBattleHelp();
    const bool linkStarted = isLoadingSceneLoaded && isLoadingSceneLoaded();
    if (needsHelp) OpenBattleHelpBundle();
    // A player past the newcomer's count still gets the template if the bundle is held and the
    // link has not started; once it has started, the same player gets none.
    if ((needsHelp || !linkStarted) && IsHeld(kBattleHelpBundle))
        battleHelpTutorialPrefab = LoadTemplate(kBattleHelpTemplate, std::string(kBattleHelpBundle) + "/");
    robotEffects_->LoadAll();
    // Set last, because DoLoadAssetByMode waits for it before making the game controller.
    isDoneLoadCoreAssetBundle = true;
}

void AssetBundleManager::LoadInGameAssetByMode() {
    const InGameMode wanted = PartyMode();
    if (wanted == mode) {
        // For an unchanged mode, one load per match is enough. IsNeedLoadAssetByMode also covers
        // the time when a started routine is still waiting for the first in-game load and has not
        // yet raised IsLoadingAssetByMode.
        if (IsDoneLoadAssetByMode || IsLoadingAssetByMode || !IsNeedLoadAssetByMode) return;
    } else {
        // A changed mode goes ahead even while another load runs. Say mode A is loading and the
        // party picks B: B's routine waits for A's to end, A's finds that the party has moved on
        // and drops its templates, and then B's fills the list.
        mode = wanted;
    }
    IsNeedLoadAssetByMode = false;
    mapAssetBundleLoader->Start(DoLoadAssetByMode());
    mapAssetBundleLoader->LoadMapBundle(kMatchArena, wanted);
}

Engine::Routine AssetBundleManager::DoLoadAssetByMode() {
    IsDoneLoadAssetByMode = false;
    if (!DoneLoadIngameAssetBundle) co_await Engine::Until([this] { return DoneLoadIngameAssetBundle; });
    // An earlier by-mode load is still running.
    if (IsLoadingAssetByMode) co_await Engine::While([this] { return IsLoadingAssetByMode; });
    IsLoadingAssetByMode = true;
    // Reset again after the waits, since the earlier load may have finished and set it in the
    // meantime.
    IsDoneLoadAssetByMode = false;
    listPrefabByMode.clear();
    // Read after the waits, so a routine that had to queue loads the latest mode asked for, not
    // the one current when it was started.
    modeLoading = mode;
    if (const std::vector<PrefabControlerName>* names = NamesOf(modeLoading)) {
        for (const PrefabControlerName& entry : *names) {
            listPrefabByMode.push_back({.ControlType = entry.ControlType,
                                        .mode = mode,
                                        .isGeneral = false,
                                        .Prefab = LoadTemplate(entry.Name)});
        }
    }
    // IsLoadingAssetByMode stays true through this pause, which holds back other by-mode loads; a
    // change of the party's mode during it is caught by the comparison below.
    co_await Engine::Seconds(0.2);
    // Lowering the flag before the list is cleared below is harmless: there is no wait between the
    // two, so a queued load cannot run until both are done.
    IsLoadingAssetByMode = false;
    if (PartyMode() != modeLoading) {
        // A newer mode was asked for meanwhile; its own load follows.
        listPrefabByMode.clear();
        co_return;
    }
    IsDoneLoadAssetByMode = true;
    // The game controller comes after the common control objects.
    if (!isDoneLoadCoreAssetBundle) co_await Engine::Until([this] { return isDoneLoadCoreAssetBundle; });
    InstancesGameControl();
}

void AssetBundleManager::PrepareLoadSkin(Lockstep::HeroType heroType, uint8_t skinID, GraphicsType graphicsType) {
    AdminLog::Log(fmt::format("Prepare load skin - {} - {}", Base::EnumToString(heroType), skinID));
    heroAndSkin_->LoadHeroAndSkin(heroType, skinID, graphicsType);
}

void AssetBundleManager::PrepareLoadBullet(Lockstep::HeroType heroType, bool isTeamWithMain, int32_t skinID) {
    bullets_->LoadBulletBundle(heroType, isTeamWithMain, skinID);
}

void AssetBundleManager::PrepareLoadSkill(Lockstep::SkillType skillType, bool isTeamWithMain, bool isFury,
                                          int32_t skinID, Lockstep::HeroType heroType) {
    // The skin and the fury flag change places between this method's parameters and
    // LoadSkillBundle's. A bool and an integer convert into each other silently, so a mix-up here
    // would still compile.
    skills_->LoadSkillBundle(skillType, isTeamWithMain, skinID, isFury, heroType);
    skillSounds_->LoadSkillSound(skillType);
}

void AssetBundleManager::InstancesGameControl() {
    const ControlTemplate controller = GetControlObjectByType(INGAME_CONTROLER::GAME_CONTROLER, true);
    // Returning before destroyGameController leaves the controller made earlier, if any, in place.
    if (!controller) {
        Base::Log::Debug("InstancesGameControl control null");
        return;
    }
    // The old controller goes before the new one is made, so the two do not exist side by side.
    if (destroyGameController) destroyGameController();
    GameCTroller = makeGameController ? makeGameController(*controller) : nullptr;
}

// Runs before any in-game load of the run as a rule, but keeps whatever is held already: a bundle asked for
// twice is refused, and nothing may be stored over what the first request gave.
Engine::Routine AssetBundleManager::DoLoadAssetBundleTutorial() {
    OpenBattleHelpBundle();
    if (mapAssetBundleLoader) co_await mapAssetBundleLoader->LoadHeader();
    co_await heroAndSkin_->LoadTutorialAssetBundleHeader();
    co_await bullets_->LoadTutorialAssetBundleHeader();
    co_await skills_->LoadTutorialAssetBundleHeader();
    co_await skillSounds_->LoadHeader();
    robotEffects_->LoadAll();
    // Comes after the headers and the effects because it ends by making the game controller.
    LoadGameControllerObjectTutorial();
}

void AssetBundleManager::LoadGameControllerObjectTutorial() {
    // Both lists are rebuilt from nothing, but the match's load flags are not touched. Call
    // UnloadAllAssetBundle before the next match, whose common objects are appended to whatever
    // the list holds.
    listPrefabByMode.clear();
    listControlerPrefab.clear();
    // The mode is fixed here, whatever the party has chosen.
    if (const std::vector<PrefabControlerName>* names = NamesOf(InGameMode::TEAM_COLLECT_STAR)) {
        for (const PrefabControlerName& entry : *names)
            listPrefabByMode.push_back({.ControlType = entry.ControlType,
                                        .mode = InGameMode::TEAM_COLLECT_STAR,
                                        .isGeneral = false,
                                        .Prefab = LoadTemplate(entry.Name)});
    }
    for (const PrefabControlerName& entry : arr_ingame_controller_general)
        listControlerPrefab.push_back({.ControlType = entry.ControlType,
                                       .mode = InGameMode::TEAM_COLLECT_STAR,
                                       .isGeneral = true,
                                       .Prefab = LoadTemplate(entry.Name)});
    if (mapAssetBundleLoader) mapAssetBundleLoader->LoadTutorialMap();
    InstancesGameControl();
}

Engine::Routine AssetBundleManager::DoLoadGameOver(InGameMode matchMode) {
    const auto entry = std::find_if(gameOver.begin(), gameOver.end(),
                                    [matchMode](const PrefabEndGame& e) { return e.mode == matchMode; });
    gameOverPrefab = entry == gameOver.end() ? nullptr : LoadTemplate(entry->Name);
    co_await Engine::NextFrame();
    // The template is tested after the frame's wait because UnloadAllAssetBundle may have dropped
    // it meanwhile. A mode with no entry in gameOver also ends here without a screen.
    if (gameOverPrefab && makeGameOver) makeGameOver(*gameOverPrefab);
}

// Resets the per-match flags only. IsNeedLoadInGameAssetBundle and DoneLoadIngameAssetBundle keep
// their values, which is why later matches skip the headers and bundles.
void AssetBundleManager::UnloadAllAssetBundle() {
    isDoneLoadCoreAssetBundle = false;
    IsNeedLoadGameControl = true;
    // The game-over world returns its models while the loaders still hold their objects.
    if (despawnGameOver) despawnGameOver();
    heroAndSkin_->UnloadAllAssetBundle();
    bullets_->UnloadAllAssetBundle();
    skills_->UnloadAllAssetBundle();
    if (mapAssetBundleLoader) mapAssetBundleLoader->UnloadAllAssetBundle();
    skillSounds_->UnloadAllAssetBundle();
    robotEffects_->UnloadAllAssetBundle();
    if (destroyGameController) destroyGameController();
    GameCTroller = nullptr;
    gameOverPrefab = nullptr;
    battleHelpTutorialPrefab = nullptr;
    listControlerPrefab.clear();
    IsDoneLoadAssetByMode = false;
    // Needed when the next match plays the same mode: LoadInGameAssetByMode would otherwise see no
    // change and return without loading.
    IsNeedLoadAssetByMode = true;
    listPrefabByMode.clear();
}

void AssetBundleManager::DoLoadMenuScene() {
    if (!IsNeedLoadMenuScene) return;
    if (!mapAssetBundleLoader) throw std::logic_error("the menu's load runs on the map loader, and none is set");
    // Cleared after the check above, so a call that failed for want of a map loader can be
    // repeated.
    IsNeedLoadMenuScene = false;
    mapAssetBundleLoader->Start(LoadMenuScene());
}

Engine::Routine AssetBundleManager::LoadMenuScene() {
    co_await WaitForGeneralBundles();
    DoneLoadMenuScene = true;
}

Engine::Routine AssetBundleManager::LoadMenuModel(bool loadTutorial) {
    if (!menuModelAssetBundle) co_return;
    if (loadTutorial)
        co_await menuModelAssetBundle->StartLoadTutorialModels();
    else
        co_await menuModelAssetBundle->StartLoadMenuModels();
    // Handed over only after the awaited load has ended, so the game-over world does not read a
    // half-filled dictionary.
    if (loadHeroDictionary) loadHeroDictionary(*menuModelAssetBundle);
}

Engine::Routine AssetBundleManager::WaitForGeneralBundles() {
    if (!DoneLoadGeneralAssetBundle) co_await Engine::Until([this] { return DoneLoadGeneralAssetBundle; });
}

Engine::Routine AssetBundleManager::LoadLoginScene() { co_await WaitForGeneralBundles(); }

Engine::Routine AssetBundleManager::LoadGameScene() {
    // Keeps the order of the run: no bundle of the in-game list is opened from here before the
    // start-up list is complete.
    co_await WaitForGeneralBundles();
    OpenInGameBundles();
}

// The tutorial battle plays on the match's own content.
Engine::Routine AssetBundleManager::LoadTutorialScene() { co_await LoadGameScene(); }

}  // namespace Game
