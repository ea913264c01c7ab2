#include "platform/engine/ui/script_driver.h"

#include <cstdlib>
#include <sstream>

#include "platform/engine/scene/object.h"
#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Engine {

namespace {
constexpr double kDefaultWaitSeconds = 5.0;
constexpr std::int64_t kScriptPointer = 1000;  // apart from the mouse and real fingers

Object* FindByName(Object& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (Object* child : root.Children())
        if (Object* found = FindByName(*child, name)) return found;
    return nullptr;
}

// Active all the way up to the canvas and not faded out by a group.
bool Shown(const Object& object, const Object& canvas) {
    for (const Object* o = &object; o; o = o->Parent()) {
        if (!o->ActiveSelf()) return false;
        if (const UiGroup* g = o->Get<UiGroup>(); g && g->IsEnabled() && g->alpha <= 0.0f) return false;
        if (o == &canvas) return true;
    }
    return false;
}

double Seconds(const std::string& text, const std::string& what) {
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(seconds >= 0.0))
        throw ScriptError(what + " wants seconds, got '" + text + "'");
    return seconds;
}
}  // namespace

bool ScriptDriver::Run(std::istream& script, const std::string& scriptName) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            if (!RunLine(line)) return false;
        } catch (const std::exception& e) {
            throw ScriptError(scriptName + ":" + std::to_string(number) + ": " + line + ": " + e.what());
        }
    }
    return true;
}

bool ScriptDriver::RunLine(const std::string& line) {
    std::istringstream words(line);
    std::string command, name;
    words >> command;
    if (command.empty() || command[0] == '#') return true;
    if (command == "quit") return false;
    if (command == "wait") {
        std::string seconds;
        words >> seconds;
        host_.advance(Seconds(seconds, "wait"));
    } else if (command == "tap") {
        words >> name;
        Tap(name);
    } else if (command == "wait-for") {
        std::string seconds;
        words >> name >> seconds;
        const double limit = seconds.empty() ? kDefaultWaitSeconds : Seconds(seconds, "wait-for");
        double waited = 0.0;
        while (!FindShown(name)) {
            if (waited >= limit) throw ScriptError("'" + name + "' was not shown in time");
            host_.advance(host_.frameSeconds);
            waited += host_.frameSeconds;
        }
    } else if (command == "expect") {
        words >> name;
        if (!FindShown(name)) throw ScriptError("'" + name + "' is not shown");
    } else if (command == "expect-text") {
        words >> name;
        std::string text;
        std::getline(words >> std::ws, text);
        const UiText* shown = Named(name).GetInChildren<UiText>();
        if (!shown) throw ScriptError("'" + name + "' has no text");
        if (shown->text != text) throw ScriptError("'" + name + "' reads '" + shown->text + "'");
    } else if (command == "screenshot") {
        std::string path;
        std::getline(words >> std::ws, path);
        if (path.empty()) throw ScriptError("screenshot wants a file name");
        host_.screenshot(path);
    } else {
        throw ScriptError("unknown command '" + command + "'");
    }
    return true;
}

Object* ScriptDriver::FindShown(const std::string& name) const {
    Object* found = FindByName(host_.canvas.Owner(), name);
    return found && Shown(*found, host_.canvas.Owner()) ? found : nullptr;
}

Object& ScriptDriver::Named(const std::string& name) const {
    if (name.empty()) throw ScriptError("which object?");
    Object* found = FindByName(host_.canvas.Owner(), name);
    if (!found) throw ScriptError("no object named '" + name + "' on the screen");
    return *found;
}

void ScriptDriver::Tap(const std::string& name) {
    Object& target = Named(name);
    if (!Shown(target, host_.canvas.Owner())) throw ScriptError("'" + name + "' is not shown");
    const UiNode* node = target.Get<UiNode>();
    if (!node) throw ScriptError("'" + name + "' is not an interface object");
    host_.canvas.Relayout();
    const glm::vec2 centre = node->CanvasRect().Centre();
    // Only what a finger would reach: the topmost thing at that point must be the target or inside it.
    const UiHit hit = host_.canvas.HitTest(centre);
    if (!hit.node) throw ScriptError("nothing takes touches at the centre of '" + name + "'");
    if (!hit.node->Owner().IsInSubtreeOf(target) && !target.IsInSubtreeOf(hit.node->Owner()))
        throw ScriptError("'" + name + "' is covered by '" + hit.node->Owner().Name() + "'");
    if (!hit.handler || !hit.interactable) throw ScriptError("'" + name + "' does not respond to touches");
    const glm::vec2 pixels = centre * host_.canvas.Metrics().pixelsPerUnit;
    host_.router.Handle({.kind = InputKind::PointerDown, .pointer = kScriptPointer, .position = pixels});
    host_.advance(host_.frameSeconds);
    host_.router.Handle({.kind = InputKind::PointerUp, .pointer = kScriptPointer, .position = pixels});
    host_.advance(host_.frameSeconds);
}

}  // namespace Engine
