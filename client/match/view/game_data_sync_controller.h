#pragma once
// The per-frame driver of the match view. While the match runs it steps, in a fixed order, the local
// controls, the map, the middle-star spawner and each hero view; the hero steps run only while the match
// is waiting to play or playing. A failing hero step is logged and ends that frame's hero pass, never the
// match. The skill-level check re-sends an upgrade press once a second until the simulation shows it.

#include <cstdint>
#include <functional>
#include <string>

namespace Game {

// The match states the view cares about, numbered as the simulation numbers them.
enum class MatchState : uint8_t { None = 0, Loading = 1, Start = 2, WaitToPlaying = 3, Playing = 4, GameOver = 5 };

class GameDataSyncController {
public:
    struct Steps {
        std::function<void()> controls;
        std::function<void()> map;
        std::function<void()> starSpawner;
        // The simulated match state, or none when there is no runner, game or predicted frame yet.
        std::function<bool(MatchState&)> matchState;
        // Each hero view's per-frame step, by its place in the match controller's list.
        std::function<void(std::size_t hero)> heroStep;
        // The copy of the simulated hero in slot `slot` of the current frame into its view; answers false at
        // the first empty slot. May throw.
        std::function<bool(std::size_t slot)> heroSync;
        std::function<void(std::size_t hero)> heroLateStep;
        std::function<void(const std::string&)> log;
    };

    explicit GameDataSyncController(Steps steps) : steps_(std::move(steps)) {}

    void OnLocalPlayerInstance(std::size_t heroCount) { totalPlayerIngame = heroCount; }
    void StarGame() { isGameStarted = true; }
    void TurnOff() { isGameStarted = false; }

    void Update(float deltaTime);
    void LateUpdate();

    bool isGameStarted = false;
    std::size_t totalPlayerIngame = 0;

private:
    Steps steps_;
};

}  // namespace Game
