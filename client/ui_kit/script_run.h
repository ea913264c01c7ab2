// A test script played on the interface (platform/engine/ui/script_driver.h for its lines), a frame at a time on
// the run's virtual clock. A failing line is reported, leaves a screenshot beside the script (or in the current
// folder for standard input) and fails the run. With `realtime` the clock keeps to the wall clock, so that a
// person (or a test sending real window events) can act while the script waits.
#pragma once

#include <functional>
#include <string>

namespace Engine {
class Display;
class PointerRouter;
class UiCanvas;
}  // namespace Engine

namespace Game {

class UIScreenManager;

struct ScriptRunNeeds {
    Engine::UiCanvas& canvas;
    Engine::PointerRouter& router;
    Engine::Display& display;
    // The run's virtual clock: its seconds, and one frame of that many seconds more.
    std::function<double()> clockSeconds;
    std::function<void(double seconds)> step;
    double frameSeconds = 1.0 / 60.0;
    // On the wall clock a frame that comes late covers the time it took, up to this long.
    double longestFrame = 0.25;
    bool realtime = false;
    // What ends the run at once (empty while it may go on); the back key or the window closed; a failure the run
    // has met and goes on with.
    std::function<std::string()> endingFailure;
    std::function<bool()> closing;
    std::function<bool()> failed;
    // Says why the run ends.
    std::function<void(const std::string& message)> tellFailure;
    // The menus' screen manager, which `open` shows a popup on; none before the menus are up.
    std::function<UIScreenManager*()> screens;
};

// Plays the script at `path` ("-": standard input) and answers the run's exit code: 2 when the script cannot be
// read, 1 when a line or the run failed, else 0.
int RunScript(const std::string& path, const ScriptRunNeeds& needs);

}  // namespace Game
