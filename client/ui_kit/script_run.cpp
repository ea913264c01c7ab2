#include "client/ui_kit/script_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/ui/script_driver.h"

namespace Game {
namespace {

// The back key with nothing to go back to, or the window closed, during a script.
struct Closing {};

// What ends a scripted run at once: a strict run's caught exception, or a damaged bundle.
class RunFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace

int RunScript(const std::string& path, const ScriptRunNeeds& needs) {
    const bool fromInput = path == "-";
    std::ifstream file;
    if (!fromInput) {
        file.open(path);
        if (!file) {
            std::fprintf(stderr, "fracas: cannot read the script \"%s\"\n", path.c_str());
            return 2;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    // On the wall clock a frame is never shorter than a sixtieth of a second, and one that comes late covers the
    // time it took, so that a script's seconds are a watch's seconds however slow the drawing.
    auto frame = [&] {
        double step = needs.frameSeconds;
        if (needs.realtime) {
            const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (needs.clockSeconds() + step > now)
                std::this_thread::sleep_for(std::chrono::duration<double>(needs.clockSeconds() + step - now));
            else
                step = std::min(now - needs.clockSeconds(), needs.longestFrame);
        }
        needs.step(step);
        // Thrown inside a line, this fails that line as any other failure does, naming the script's place.
        if (const std::string failure = needs.endingFailure(); !failure.empty()) throw RunFailure(failure);
        if (needs.closing() || needs.display.QuitRequested()) throw Closing{};
    };
    auto screenshot = [&](const std::string& shot) {
        needs.display.RequestScreenshot(shot);
        const int before = needs.display.ScreenshotsSaved();
        frame();
        if (needs.display.ScreenshotsSaved() == before) throw Engine::ScriptError("could not save '" + shot + "'");
    };
    Engine::ScriptDriver driver({.canvas = needs.canvas,
                                 .router = needs.router,
                                 .advance =
                                     [&](double seconds) {
                                         const double until = needs.clockSeconds() + seconds - 1e-9;
                                         while (needs.clockSeconds() < until) frame();
                                     },
                                 .screenshot = screenshot,
                                 .frameSeconds = needs.frameSeconds,
                                 .send = [&needs](const Engine::InputEvent& e) { needs.display.input.Emit(e); },
                                 .out = &std::cout,
                                 .open =
                                     [&needs](const std::string& name) {
                                         UIScreenManager* screens = needs.screens();
                                         if (!screens) throw Engine::ScriptError("no menu to open " + name + " on");
                                         try {
                                             screens->ShowPopup(name);
                                         } catch (const std::invalid_argument& e) {
                                             throw Engine::ScriptError(e.what());
                                         }
                                     }});
    const std::string scriptName = fromInput ? "standard input" : path;
    try {
        try {
            frame();  // the first frame lays the interface out
        } catch (const RunFailure& e) {
            throw Engine::ScriptError(scriptName + ": before the first line: " + e.what());
        }
        driver.Run(fromInput ? std::cin : file, scriptName);
    } catch (const Closing&) {
        return needs.failed() ? 1 : 0;
    } catch (const Engine::ScriptError& e) {
        needs.tellFailure(e.what());
        const std::string shot = (fromInput ? std::string("script") : path) + ".failed.png";
        needs.display.RequestScreenshot(shot);
        needs.step(0.0);
        std::fprintf(stderr, "fracas: the screen at the failure is in %s\n", shot.c_str());
        return 1;
    }
    if (const std::string failure = needs.endingFailure(); !failure.empty()) {
        needs.tellFailure(failure);
        return 1;
    }
    return needs.failed() ? 1 : 0;
}

}  // namespace Game
