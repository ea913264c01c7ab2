// The map of a match from the maps bundle: the bundle is opened once a run (its header load), and each match
// makes the map object of its in-game mode, inactive until the match flow shows it. Asking again for the mode
// that is ready or loading keeps it; another mode replaces it. Every mode plays the map of the RECRUIT arena
// (or the mode's first map). Also the player's battleship sprite, by ship id.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/data/save/game_modes.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "rules/league.h"

namespace Game {

using Rules::ArenaType;

class AccountManager;
class AssetBundleManager;
class UserDataFakeManager;

struct MapKeyType {
    ArenaType arenaType = ArenaType::RECRUIT;
    std::string mapPrefabName;
    void SetData(ArenaType arena) { arenaType = arena; }
};

struct MapKeyByIngameMode {
    Game::InGameMode InGameMode = Game::InGameMode::TEAM_COLLECT_STAR;
    std::vector<MapKeyType> listMapPath;
};

struct BattleShipType {
    int32_t ID = 0;
    std::string battleShipSpriteName;
};

// The map of the match on its object: the template's name and the map file it reads.
class MapData : public Engine::Component {
public:
    std::string mapName;
    std::string mapText;
};

class MapPrefabAssetBundleLoader : public Engine::Component {
public:
    static constexpr const char* kBundle = "maps";
    // The ship ids there are; any other is treated as the first.
    static constexpr int32_t kShips[] = {1, 201, 202, 203};

    // What the loader works with; all of them outlive it.
    AssetBundleManager* bundles = nullptr;
    AccountManager* accounts = nullptr;
    UserDataFakeManager* offlinePlayer = nullptr;
    // The player's ship id, read when a map is made outside the tutorial.
    std::function<int32_t()> mainPlayerShip;

    // Configured.
    std::vector<MapKeyByIngameMode> listMapPathByIngameMode;
    std::vector<BattleShipType> listBattleShipPath;
    std::string tutorialMapName;

    Engine::Routine LoadHeader();
    void LoadMapBundle(ArenaType arenaType, InGameMode ingameMode);
    void LoadTutorialMap();
    void LoadBattleShip(int32_t id);
    void UnloadAllAssetBundle();

    InGameMode Mode() const { return mode_; }
    bool IsDoneLoadMap() const { return isDoneLoadMap_; }
    bool HasMapBundle() const { return mapAssetBundle_; }
    Engine::Object* MapObj() const { return mapObj_ ? &*mapObj_ : nullptr; }
    MapData* GetMapData() const { return mapData_ ? &*mapData_ : nullptr; }
    // The sprite of the player's ship for this match; empty when the menu sprites lack it or there is none.
    const std::string& BattleShip() const { return battleShip_; }
    // The name of the map made, empty when there is none; whether it is shown.
    std::string MapName() const { return mapData_ ? mapData_->mapName : std::string(); }
    bool IsMapActive() const { return mapObj_ && mapObj_->ActiveSelf(); }
    // The template name a mode plays: its RECRUIT map, else its first; empty for a mode without maps.
    std::string MapNameOf(InGameMode ingameMode) const;
    // The map a match of `ingameMode` is built on: the one made for it when it is ready, else made now, in
    // place of a load that is under way (a rejoin prepares its match before the in-game loads run). Throws
    // Engine::BundleError when the maps bundle lacks the mode's map.
    const MapData& MapOf(InGameMode ingameMode);

private:
    Engine::Routine RealLoadMapBundle(InGameMode ingameMode);
    // The map load's work once its waits are over.
    void RealLoadMap(InGameMode ingameMode);
    Engine::Routine WaitToUnloadMap();
    void MakeMap(const std::string& name, bool active);
    bool PlaysTutorialBattle() const;

    InGameMode mode_ = InGameMode::TEAM_COLLECT_STAR;
    bool isLoadingMap_ = false;
    bool isDoneLoadMap_ = false;
    bool isLoading_ = false;
    bool mapAssetBundle_ = false;
    Engine::Ref<Engine::Object> mapObj_;
    Engine::Ref<MapData> mapData_;
    std::string battleShip_;
    Engine::RoutineHandle coroutineRealLoadMap_;
};

}  // namespace Game
