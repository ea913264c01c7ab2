// The replay chosen for watching: its history entry, its file read back and checked, and its match rebuilt from
// the content for the replay scene. The menus do not lead here yet: the battle log's watch questions answer no,
// and a caller that sets the match to replay starts the loading. Any failure on the way shuts the runner down
// and goes back to the start-up loading.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/data/save/replay_history.h"
#include "platform/lockstep/runner/replay.h"

namespace Engine {
class Bundles;
}

namespace Lockstep {
class MatchAssembly;
struct MatchTables;
}  // namespace Lockstep

namespace Game {

class ReplayMatchManager {
public:
    // What the loading reaches beyond the replay; any may be empty.
    struct Hooks {
        // The game-over screens' models and effects go back to their pools.
        std::function<void()> despawnGameOverWorld;
        // Shuts the current runner down, when there is one.
        std::function<void()> shutDownRunner;
        // The start-up loading sequence, after a failure.
        std::function<void()> loadingStart;
        // The menu-to-replay loading sequence, which opens the replay scene.
        std::function<void()> loadingMenuToReplay;
        // The match tables the game holds now; none for the built content's rows alone.
        std::function<const Lockstep::MatchTables*()> tables;
    };

    // Both outlive the manager.
    ReplayMatchManager(const UserReplaysDataManager& history, const Engine::Bundles& bundles, Hooks hooks);
    ~ReplayMatchManager();
    ReplayMatchManager(const ReplayMatchManager&) = delete;
    ReplayMatchManager& operator=(const ReplayMatchManager&) = delete;

    const std::optional<MatchReplayInfo>& MatchToReplay() const { return matchToReplay_; }
    void SetMatchToReplay(std::optional<MatchReplayInfo> match) { matchToReplay_ = std::move(match); }
    std::optional<Lockstep::Replay>& Replay() { return replay_; }

    // The battle log's watch button and its questions: watching is not offered yet.
    bool OnStartWatchReplay(const std::string& /*matchId*/) { return false; }
    bool CheckMatchAvailable(const std::string& /*matchId*/) const { return false; }
    bool CheckMatchExist(const std::string& /*matchId*/) const { return false; }
    void OnStartWatchReplayClick() {}
    void TestWatchNewestMatch() {}

    // Loads the match to replay for watching: the game-over world goes, the replay file is read and its match
    // built, then the replay scene is loaded. False once WatchReplayError has run.
    bool TestLoadSceneReplay();
    // The replay file of the match to replay, read and checked, and its match built from the content and the
    // tables it was played by. A replay of another format, or of tables the game no longer holds, is refused
    // rather than played as another match.
    bool LoadAssetInGame();
    // Why the last load refused its replay; empty after one that succeeded.
    const std::string& LoadError() const { return loadError_; }
    // The match built for the replay, for the replay scene to play; null before a load or once taken.
    std::unique_ptr<Lockstep::MatchAssembly> TakeMatch();
    // Shuts the runner down and restarts the start-up loading.
    void WatchReplayError();

private:
    const UserReplaysDataManager& history_;
    const Engine::Bundles& bundles_;
    Hooks hooks_;
    std::optional<MatchReplayInfo> matchToReplay_;
    std::string loadError_;
    std::optional<Lockstep::Replay> replay_;
    std::unique_ptr<Lockstep::MatchAssembly> match_;
};

}  // namespace Game
