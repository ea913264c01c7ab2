/*
 * Opens the maps bundle, builds the map object for a mode and picks the player's ship sprite.
 * LoadHeader comes first in the usual flow; LoadMapBundle then starts a routine that waits for the
 * in-game bundles and hands over to RealLoadMap, while MapOf does the same work at once for a
 * caller that cannot wait. The mode and the loading and done flags are shared by these paths and
 * decide whether a map is kept, replaced or unloaded.
 */
#include "client/bundles/loaders/map_bundle_loader.h"

#include <algorithm>

#include <fmt/format.h>

#include "client/backend/logins/account_manager.h"
#include "client/bundles/asset_bundle_manager.h"
#include "client/data/save/offline_player.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {

Engine::Routine MapPrefabAssetBundleLoader::LoadHeader() {
    // A call made while another is loading waits here, then finds the bundle flag set and does
    // nothing more. If the bundle was not obtained, the flag stays false and a later call tries
    // again.
    co_await Engine::While([this] { return isLoading_; });
    isLoading_ = true;
    if (!mapAssetBundle_ && bundles) {
        try {
            if (!bundles->IsHeld(kBundle)) bundles->LoadAssetBundle(kBundle);
        } catch (const std::exception& e) {
            Base::ReportCaught(e, "map bundle");
        }
        mapAssetBundle_ = bundles->IsHeld(kBundle);
    }
    isLoading_ = false;
}

// The first entry for the mode decides, even when its list is empty. A list without a RECRUIT map
// falls back to its front element, which is why emptiness is checked first.
std::string MapPrefabAssetBundleLoader::MapNameOf(InGameMode ingameMode) const {
    for (const MapKeyByIngameMode& entry : listMapPathByIngameMode) {
        if (entry.InGameMode != ingameMode) continue;
        if (entry.listMapPath.empty()) return {};
        for (const MapKeyType& key : entry.listMapPath) {
            if (key.arenaType == ArenaType::RECRUIT) return key.mapPrefabName;
        }
        return entry.listMapPath.front().mapPrefabName;
    }
    return {};
}

void MapPrefabAssetBundleLoader::LoadMapBundle(ArenaType arenaType, InGameMode ingameMode) {
    Base::Log::Debug("Load map bundle - {} mode cur = {} - mode = {} {} {}", arenaType, mode_, ingameMode,
                     isDoneLoadMap_, isLoadingMap_);
    // The flags are needed beside the mode because mode_ starts as TEAM_COLLECT_STAR: before any
    // load both are false, so a first request for that mode still goes through. The arena type is
    // only logged and does not affect the choice.
    if (ingameMode == mode_ && (isDoneLoadMap_ || isLoadingMap_)) return;
    coroutineRealLoadMap_.Stop();
    // A stopped load leaves no half-made map behind it.
    isLoadingMap_ = false;
    coroutineRealLoadMap_ = Start(RealLoadMapBundle(ingameMode));
}

// True up to and including STEP_FINISH_TUTORIAL_GAME. Without the account manager or the offline
// player it is false, and the mode's ordinary map is made.
bool MapPrefabAssetBundleLoader::PlaysTutorialBattle() const {
    return accounts && accounts->CheckPlayingTutorialOpening() && offlinePlayer &&
           offlinePlayer->TutorialCurrentStep() <= UserDataFakeManager::STEP_FINISH_TUTORIAL_GAME;
}

void MapPrefabAssetBundleLoader::MakeMap(const std::string& name, bool active) {
    // The old map goes before the name is checked, so a missing file leaves no map rather than the
    // previous one.
    if (mapObj_) GetScene().Destroy(*mapObj_);
    mapObj_ = {};
    mapData_ = {};
    const std::string path = std::string(kBundle) + "/" + name + ".txt";
    if (name.empty() || !bundles || !bundles->Bundles().Has(path)) {
        Base::Log::Warn("no map '{}' in the maps bundle", name);
        return;
    }
    // The map data is filled in while the object is being created. A name such as arena reads
    // maps/arena.txt.
    Engine::Object& made = GetScene().Create(name, &Owner(), [&](Engine::Object& o) {
        MapData& data = o.Add<MapData>();
        data.mapName = name;
        data.mapText = bundles->Bundles().Read(path);
    });
    made.SetActive(active);
    mapObj_ = Engine::Ref<Engine::Object>(&made);
    mapData_ = Engine::Ref<MapData>(made.Get<MapData>());
}

Engine::Routine MapPrefabAssetBundleLoader::RealLoadMapBundle(InGameMode ingameMode) {
    // The routine can be stopped at either wait, before RealLoadMap has touched the current map or
    // the mode.
    co_await Engine::Until([this] { return !bundles || bundles->DoneLoadIngameAssetBundle; });
    co_await Engine::While([this] { return isLoadingMap_; });
    RealLoadMap(ingameMode);
}

void MapPrefabAssetBundleLoader::RealLoadMap(InGameMode ingameMode) {
    Base::Log::Debug("Unload all asset bundle - {} {}", mode_, ingameMode);
    if (mapObj_) GetScene().Destroy(*mapObj_);
    mapObj_ = {};
    mapData_ = {};
    battleShip_.clear();
    isLoadingMap_ = true;
    isDoneLoadMap_ = false;
    mode_ = ingameMode;
    // In the tutorial battle no map is made here; LoadTutorialMap supplies it. The map is
    // otherwise made inactive.
    if (mapAssetBundle_ && !PlaysTutorialBattle()) MakeMap(MapNameOf(ingameMode), false);
    if (!(accounts && accounts->CheckPlayingTutorialOpening()) && mainPlayerShip) LoadBattleShip(mainPlayerShip());
    isLoadingMap_ = false;
    // Done means the attempt is over, not that a map exists: a missing file also ends here.
    // Callers that need the map must check mapData_ as well, as MapOf does.
    isDoneLoadMap_ = true;
}

const MapData& MapPrefabAssetBundleLoader::MapOf(InGameMode ingameMode) {
    if (!(mode_ == ingameMode && isDoneLoadMap_ && mapData_)) {
        // A routine still waiting has to be stopped, or it would later replace the map whose data
        // is returned here. The reference holds only until the next map is made or unloaded.
        coroutineRealLoadMap_.Stop();
        coroutineRealLoadMap_ = {};
        isLoadingMap_ = false;
        if (!mapAssetBundle_ && bundles) {
            // Unlike in LoadHeader, an exception from the bundle load is not caught and reaches
            // the caller.
            if (!bundles->IsHeld(kBundle)) bundles->LoadAssetBundle(kBundle);
            mapAssetBundle_ = bundles->IsHeld(kBundle);
        }
        RealLoadMap(ingameMode);
    }
    if (!mapData_)
        throw Engine::BundleError(
            fmt::format("the maps bundle holds no map '{}' for the mode {}; build the game "
                        "again with ./play --build-only",
                        MapNameOf(ingameMode), ingameMode));
    return *mapData_;
}

// Shows the map at once and leaves the mode and the done flag as they were.
void MapPrefabAssetBundleLoader::LoadTutorialMap() {
    if (!mapAssetBundle_) return;
    MakeMap(tutorialMapName, true);
}

void MapPrefabAssetBundleLoader::LoadBattleShip(int32_t id) {
    if (std::find(std::begin(kShips), std::end(kShips), id) == std::end(kShips)) {
        // A player who never chose a ship (id 0) flies the first one; only an id the game does not know is news.
        if (id != 0) Base::Log::Warn("Ship ID : {} Not in system", id);
        id = 1;
    }
    // Id 999 is reported and becomes 1, while 0 becomes 1 silently. If no configured ship has the
    // id, battleShip_ keeps its value, which RealLoadMap has emptied beforehand.
    for (const BattleShipType& ship : listBattleShipPath) {
        if (ship.ID == id) {
            battleShip_ = bundles ? bundles->GetBattleShip(ship).value_or("") : "";
            return;
        }
    }
}

// During a load the unload is put off to a routine. The bundle flag is left alone, so the next
// match can make its map without opening the bundle again.
void MapPrefabAssetBundleLoader::UnloadAllAssetBundle() {
    if (isLoadingMap_) {
        Start(WaitToUnloadMap());
        return;
    }
    if (mapObj_) GetScene().Destroy(*mapObj_);
    mapObj_ = {};
    mapData_ = {};
    battleShip_.clear();
    isLoadingMap_ = false;
    isDoneLoadMap_ = false;
    // Without this stop, a load still waiting would make a new map after the unload.
    coroutineRealLoadMap_.Stop();
    coroutineRealLoadMap_ = {};
}

Engine::Routine MapPrefabAssetBundleLoader::WaitToUnloadMap() {
    co_await Engine::While([this] { return isLoadingMap_; });
    // The loading flag is false by now, so this call takes the direct path instead of starting
    // another wait.
    UnloadAllAssetBundle();
}

}  // namespace Game
