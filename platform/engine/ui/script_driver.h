// Plays a test script of line commands against a running interface, through the same hit testing and
// pointer routing a finger would go through, so that a covered or deaf button fails the script as it
// would fail a player. One command a line; blank lines and lines starting with '#' are skipped. A NAME is
// an object's name, or a path "skill1/plus" below the first object of the path's first name:
//
//     tap NAME              press and release the centre of the named object (it must be what is on top)
//     press NAME            press there and hold
//     drag DX DY [SECS]     move the held pointer by that many canvas units (over 0.1 seconds by default)
//     release               let go of the held pointer where it is
//     finger N              press, drag and release move finger N from now on (0, the first, by default),
//                           so that two fingers can hold two things at once
//     key NAME              press and release a key ("Escape", "Return", "A", "Left Shift": the rest of the line);
//                           "Left Shift+Q" presses the keys together, in order, and lets go the other way round
//     hold KEY              press a key and keep it down;  let-go KEY  releases it
//     mouse X Y             move the mouse to a canvas point
//     mouse-down [right]    press the mouse's left (or right) button where it is;  mouse-up [right]
//     type TEXT             type the rest of the line
//     wait SECONDS          let the game run that long
//     wait-for NAME [SECS]  run until the named object is shown (default 5 seconds)
//     wait-for-text TEXT    run until a shown text reads TEXT (the rest of the line; 5 seconds)
//     wait-for-text-within SECS TEXT   the same, for at most SECS
//     expect NAME           the named object is shown now
//     expect-text NAME TEXT the named object's text is TEXT
//     open NAME             open the game's popup of that name, as the screen it is opened from would
//     tree                  print the shown interface: names, places in pixels, texts
//     screenshot PATH       save the next frame as a PNG
//     quit                  stop here
//
// A failing line throws ScriptError naming the script and the line; nothing after it runs.
#pragma once

#include <functional>
#include <iostream>
#include <istream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

namespace Engine {

class Object;
class PointerRouter;
struct InputEvent;
class UiCanvas;

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the driver drives: the interface, and the game's own ways to pass time and take pictures.
struct ScriptHost {
    UiCanvas& canvas;
    PointerRouter& router;
    std::function<void(double seconds)> advance;  // runs frames covering this much game time
    std::function<void(const std::string&)> screenshot;
    double frameSeconds = 1.0 / 60.0;
    // Where input goes: the window's own input signal, so that every listener hears it. Straight to the
    // router when empty.
    std::function<void(const InputEvent&)> send;
    std::ostream* out = &std::cout;  // for tree
    // Opens a popup by its name; it throws for a name the game does not know. Empty: open is refused.
    std::function<void(const std::string&)> open;
};

class ScriptDriver {
public:
    explicit ScriptDriver(ScriptHost host) : host_(std::move(host)) {}

    // Runs every line; returns false if the script ended with quit, true if it ran to its end.
    bool Run(std::istream& script, const std::string& scriptName);

private:
    // Returns false for quit.
    bool RunLine(const std::string& line);
    Object& Named(const std::string& name) const;
    Object* FindShown(const std::string& name) const;
    bool TextShown(const std::string& text) const;
    // The centre of a named object that a finger could press: shown, on top there and listening.
    glm::vec2 Reachable(const std::string& name);
    void Send(const InputEvent& event);
    glm::vec2 ToPixels(glm::vec2 canvasPoint) const;
    void Tree(const Object& object, int depth) const;

    ScriptHost host_;
    // The fingers held down, by number, at their canvas points.
    std::map<int, glm::vec2> held_;
    int finger_ = 0;
    glm::vec2 mouse_{0.0f};  // canvas units
    std::set<std::string> keysHeld_;
};

}  // namespace Engine
