/*
 * Reads a script line by line and turns its commands into input events and checks on a running
 * canvas. RunLine looks objects up by name, sends events through the host's hook or straight to
 * the router, then lets the game run a frame so that it can react before the next command. Points
 * are kept in canvas units and scaled to pixels on sending. What fingers and keys hold is
 * remembered between lines, so press comes before drag and release, and hold before let-go.
 */
#include "platform/engine/ui/script_driver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

#include <fmt/format.h>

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
constexpr std::int64_t kMousePointer = 0;      // the mouse, as the window reports it
// Fingers 0 to 9 use pointers 1000 to 1009, which leaves 1010 for the tap; a higher limit moves
// the tap's pointer along with it.
constexpr int kMaxFinger = 9;
// A tap is a touch of its own, so that it never lets go of what a finger holds.
constexpr std::int64_t kTapPointer = kScriptPointer + kMaxFinger + 1;
constexpr double kDragSeconds = 0.1;

bool Shown(const Object& object, const Object& canvas);

// "skill1/plus" is the "plus" below the first object named "skill1", for names many objects share. With
// `shownOnly`, hidden objects of the name are passed over, as a finger passes over what it cannot see: a box
// loaded once and hidden (the dialog) may share a name with what the screen shows.
Object* FindByName(Object& root, const std::string& name, const Object& canvas, bool shownOnly) {
    // Split at the first slash: the part before it is searched for here, the rest is left to Find
    // on the object found. One match of the first part is tried, so "skill1/plus" fails if the
    // first skill1 has no plus, even when a later one has. A slash at the very start does not
    // split the name.
    if (const size_t slash = name.find('/'); slash != std::string::npos && slash > 0) {
        Object* top = FindByName(root, name.substr(0, slash), canvas, shownOnly);
        Object* found = top ? top->Find(name.substr(slash + 1)) : nullptr;
        return found && (!shownOnly || Shown(*found, canvas)) ? found : nullptr;
    }
    // The object comes before its children, and a child's whole subtree before the next child;
    // among equal names the first in that order wins.
    if (root.Name() == name && (!shownOnly || Shown(root, canvas))) return &root;
    for (Object* child : root.Children())
        if (Object* found = FindByName(*child, name, canvas, shownOnly)) return found;
    return nullptr;
}

// Active all the way up to the canvas and not faded out by a group.
bool Shown(const Object& object, const Object& canvas) {
    // One inactive ancestor, or one enabled group at alpha 0, hides what is below it, and the
    // canvas's own object is tested too. Running out of parents without meeting the canvas gives
    // false, so an object outside this canvas does not count as shown.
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
    // The whole word must be a number: "5s" stops the parser at the s and is refused. The negated
    // comparison turns away NaN along with negative values; a plain < 0 would let NaN through.
    if (text.empty() || *end != '\0' || !(seconds >= 0.0))
        throw ScriptError(what + " wants seconds, got '" + text + "'");
    return seconds;
}
float Distance(const std::string& text, const char* what = "drag wants a distance DX DY in canvas units") {
    char* end = nullptr;
    const float d = std::strtof(text.c_str(), &end);
    // Negative values pass, unlike in Seconds, as a drag can go either way along an axis.
    if (text.empty() || *end != '\0' || !std::isfinite(d))
        throw ScriptError(std::string(what) + ", got '" + text + "'");
    return d;
}
// The keys of a chord "A+B+C"; a name without an inner '+' (a key called "+" too) is one key.
std::vector<std::string> Chord(const std::string& name) {
    std::vector<std::string> keys;
    size_t from = 0;
    // The search starts one character into a key, so a plus that opens a key belongs to it, and a
    // plus that ends the name does not split. "Left Shift+Q" gives "Left Shift" and "Q", "A++"
    // gives "A" and "+", and "A+" stays one key.
    for (size_t plus = name.find('+', 1); plus != std::string::npos && plus + 1 < name.size();
         plus = name.find('+', from + 1)) {
        keys.push_back(name.substr(from, plus - from));
        from = plus + 1;
    }
    keys.push_back(name.substr(from));
    return keys;
}

}  // namespace

bool ScriptDriver::Run(std::istream& script, const std::string& scriptName) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            if (!RunLine(line)) return false;
        } catch (const std::exception& e) {
            // Standard exceptions that the game throws while it advances are caught here too, so
            // they also come out as a ScriptError with the script's name, the line counted from 1
            // and its text.
            throw ScriptError(fmt::format("{}:{}: {}: {}", scriptName, number, line, e.what()));
        }
    }
    return true;
}

bool ScriptDriver::RunLine(const std::string& line) {
    std::istringstream words(line);
    std::string command, name;
    words >> command;
    if (command.empty() || command[0] == '#') return true;
    auto rest = [&] {
        std::string text;
        std::getline(words >> std::ws, text);
        return text;
    };
    // A key's name may hold spaces ("Left Shift"): it is the rest of the line, without trailing blanks.
    auto keyName = [&] {
        std::string text = rest();
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        return text;
    };
    auto tap = [&](glm::vec2 at) {
        Send({.kind = InputKind::PointerDown, .pointer = kTapPointer, .position = ToPixels(at)});
        // This frame lets the game see the press held before it is let go; the one after the
        // release lets it act on the tap before the next command looks at the screen.
        host_.advance(host_.frameSeconds);
        Send({.kind = InputKind::PointerUp, .pointer = kTapPointer, .position = ToPixels(at)});
        host_.advance(host_.frameSeconds);
    };
    auto waitUntil = [&](const std::string& what, double limit, auto&& done) {
        double waited = 0.0;
        // The condition is tested before the limit, so what is true already costs no frame, and a
        // limit of 0 still gets one test. Frames that the condition runs itself, as the tapping in
        // wait-for does, are not added to the time waited.
        while (!done()) {
            if (waited >= limit) throw ScriptError(what + " was not shown in time");
            host_.advance(host_.frameSeconds);
            waited += host_.frameSeconds;
        }
    };
    if (command == "quit") return false;
    if (command == "wait") {
        std::string seconds;
        words >> seconds;
        host_.advance(Seconds(seconds, "wait"));
    } else if (command == "tap") {
        words >> name;
        tap(Reachable(name));
    } else if (command == "press") {
        words >> name;
        if (held_.contains(finger_))
            throw ScriptError("finger " + std::to_string(finger_) + " holds something already; release it first");
        const glm::vec2 at = Reachable(name);
        // Recorded after Reachable has had its chance to throw, so a failed press leaves the
        // finger free. Drag and release work from this point, not from where the object may have
        // moved since.
        held_[finger_] = at;
        Send({.kind = InputKind::PointerDown, .pointer = kScriptPointer + finger_, .position = ToPixels(at)});
        host_.advance(host_.frameSeconds);
    } else if (command == "drag") {
        std::string dx, dy, seconds;
        words >> dx >> dy >> seconds;
        auto held = held_.find(finger_);
        if (held == held_.end()) throw ScriptError("nothing is held; press something first");
        const glm::vec2 by{Distance(dx), Distance(dy)};
        const double over = seconds.empty() ? kDragSeconds : Seconds(seconds, "drag");
        // With frames of 1/60 second the default 0.1 seconds makes 6 steps, so a drag of 60 units
        // moves 10 a frame. A time shorter than a frame still sends one move, to the end point.
        const int steps = std::max(1, static_cast<int>(over / host_.frameSeconds));
        const glm::vec2 from = held->second;
        for (int i = 1; i <= steps; ++i) {
            // Worked out from the starting point rather than added up, so rounding does not gather
            // and the last step, with a factor of 1, covers the full distance. Storing it lets a
            // second drag or the release carry on from here.
            held->second = from + by * (static_cast<float>(i) / static_cast<float>(steps));
            Send({.kind = InputKind::PointerMove,
                  .pointer = kScriptPointer + finger_,
                  .position = ToPixels(held->second)});
            host_.advance(host_.frameSeconds);
        }
    } else if (command == "release") {
        auto held = held_.find(finger_);
        if (held == held_.end()) throw ScriptError("nothing is held");
        const glm::vec2 at = held->second;
        held_.erase(held);
        Send({.kind = InputKind::PointerUp, .pointer = kScriptPointer + finger_, .position = ToPixels(at)});
        host_.advance(host_.frameSeconds);
    } else if (command == "finger") {
        std::string number;
        words >> number;
        char* end = nullptr;
        const long n = std::strtol(number.c_str(), &end, 10);
        if (number.empty() || *end != '\0' || n < 0 || n > kMaxFinger)
            throw ScriptError("finger wants a number from 0 to " + std::to_string(kMaxFinger) + ", got '" + number +
                              "'");
        // Switching lets nothing go: finger 0 keeps its hold while finger 1 presses, until finger
        // 0 is chosen again and released.
        finger_ = static_cast<int>(n);
    } else if (command == "key") {
        name = keyName();
        if (name.empty()) throw ScriptError("which key?");
        // "Left Shift+Q" is a chord: the keys go down in order and come up the other way round.
        const std::vector<std::string> chord = Chord(name);
        // No frame runs between the downs and the ups; a key that has to stay down while the game
        // runs needs hold and let-go.
        for (const std::string& key : chord) Send({.kind = InputKind::KeyDown, .key = key});
        for (auto key = chord.rbegin(); key != chord.rend(); ++key) Send({.kind = InputKind::KeyUp, .key = *key});
        host_.advance(host_.frameSeconds);
    } else if (command == "hold") {
        name = keyName();
        if (name.empty()) throw ScriptError("which key?");
        // The insert reports false for a name already in the set, so a key is not held twice
        // without a let-go. The name is not split at a plus here: holding a chord takes one hold
        // line for each key.
        if (!keysHeld_.insert(name).second) throw ScriptError(name + " is held already");
        Send({.kind = InputKind::KeyDown, .key = name});
        host_.advance(host_.frameSeconds);
    } else if (command == "let-go") {
        name = keyName();
        if (keysHeld_.erase(name) == 0) throw ScriptError("'" + name + "' is not held; hold it first");
        Send({.kind = InputKind::KeyUp, .key = name});
        host_.advance(host_.frameSeconds);
    } else if (command == "mouse") {
        std::string x, y;
        words >> x >> y;
        // Kept for mouse-down and mouse-up, which act at the last point given here, or at 0, 0
        // before the first mouse line. No object is looked up, so unlike tap this does not check
        // what lies there.
        mouse_ = {Distance(x, "mouse wants a canvas point X Y"), Distance(y, "mouse wants a canvas point X Y")};
        Send({.kind = InputKind::PointerMove, .pointer = kMousePointer, .position = ToPixels(mouse_)});
        host_.advance(host_.frameSeconds);
    } else if (command == "mouse-down" || command == "mouse-up") {
        std::string button;
        words >> button;
        if (!button.empty() && button != "right" && button != "left")
            throw ScriptError(command + " takes left or right, got '" + button + "'");
        Send({.kind = command == "mouse-down" ? InputKind::PointerDown : InputKind::PointerUp,
              .pointer = kMousePointer,
              .position = ToPixels(mouse_),
              .secondary = button == "right"});
        host_.advance(host_.frameSeconds);
    } else if (command == "type") {
        const std::string text = rest();
        if (text.empty()) throw ScriptError("type wants the text to type");
        Send({.kind = InputKind::Text, .key = text});
        host_.advance(host_.frameSeconds);
    } else if (command == "wait-for") {
        words >> name;
        if (name.empty()) throw ScriptError("which object?");
        std::vector<std::string> more;
        for (std::string word; words >> word;) more.push_back(word);
        std::string seconds, other;
        // The first word after the name is the seconds unless it is "tapping". In "wait-for shop
        // 10 tapping ok" the 10 is taken out and "tapping", "ok" remain; whatever remains must be
        // such a pair, so a stray word is an error.
        if (!more.empty() && more.front() != "tapping") seconds = more.front(), more.erase(more.begin());
        if (!more.empty()) {
            if (more.size() != 2 || more.front() != "tapping")
                throw ScriptError("wait-for NAME [SECONDS] [tapping OTHER]");
            other = more.back();
        }
        const double limit = seconds.empty() ? kDefaultWaitSeconds : Seconds(seconds, "wait-for");
        // Meanwhile OTHER is tapped each time a finger can tap it anew (a popup's OK that comes and goes): once
        // tapped, it is tapped again only after it was out of reach.
        bool armed = true;
        waitUntil("'" + name + "'", limit, [&] {
            // Looked for before OTHER is tapped, so no further tap is made once NAME is shown.
            if (FindShown(name)) return true;
            if (other.empty()) return false;
            std::optional<glm::vec2> at;
            if (FindShown(other)) {
                try {
                    // A throw here means that OTHER is covered or not listening for now; the point
                    // stays empty, which arms the next tap, and the wait goes on.
                    at = Reachable(other);
                } catch (const ScriptError&) {
                    // not taking touches now
                }
            }
            if (!at) {
                armed = true;
            } else if (armed) {
                tap(*at);
                armed = false;
            }
            return false;
        });
    } else if (command == "wait-gone") {
        words >> name;
        if (name.empty()) throw ScriptError("which object?");
        std::string seconds;
        words >> seconds;
        const double limit = seconds.empty() ? kDefaultWaitSeconds : Seconds(seconds, "wait-gone");
        // An object that is hidden, or was not there to begin with, counts as gone and ends the
        // wait at once.
        waitUntil("'" + name + "' to go", limit, [&] { return !FindShown(name); });
    } else if (command == "wait-for-text") {
        const std::string text = rest();
        if (text.empty()) throw ScriptError("wait-for-text wants the text to wait for");
        waitUntil("the text '" + text + "'", kDefaultWaitSeconds, [&] { return TextShown(text); });
    } else if (command == "wait-for-text-within") {
        std::string seconds;
        words >> seconds;
        const double limit = Seconds(seconds, "wait-for-text-within");
        const std::string text = rest();
        if (text.empty()) throw ScriptError("wait-for-text-within wants the seconds and the text to wait for");
        waitUntil("the text '" + text + "'", limit, [&] { return TextShown(text); });
    } else if (command == "expect") {
        words >> name;
        if (!FindShown(name)) throw ScriptError("'" + name + "' is not shown");
    } else if (command == "expect-text") {
        words >> name;
        const std::string text = rest();
        // Named falls back to a hidden object when none of that name is shown, so visibility needs
        // an expect of its own. With nothing after the name, the text must be empty.
        const UiText* shown = Named(name).GetInChildren<UiText>();
        if (!shown) throw ScriptError("'" + name + "' has no text");
        if (shown->text != text) throw ScriptError("'" + name + "' reads '" + shown->text + "'");
    } else if (command == "open") {
        words >> name;
        if (name.empty()) throw ScriptError("open wants the name of what to open");
        if (!host_.open) throw ScriptError("this game opens nothing by name");
        host_.open(name);
        host_.advance(host_.frameSeconds);
    } else if (command == "tree") {
        host_.canvas.Relayout();
        Tree(host_.canvas.Owner(), 0);
        host_.out->flush();
    } else if (command == "screenshot") {
        const std::string path = rest();
        if (path.empty()) throw ScriptError("screenshot wants a file name");
        host_.screenshot(path);
    } else {
        throw ScriptError("unknown command '" + command + "'");
    }
    return true;
}

glm::vec2 ScriptDriver::ToPixels(glm::vec2 canvasPoint) const {
    // At 2 pixels a unit the point 100, 50 becomes 200, 100.
    return canvasPoint * host_.canvas.Metrics().pixelsPerUnit;
}

void ScriptDriver::Send(const InputEvent& event) {
    if (host_.send)
        host_.send(event);
    else
        host_.router.Handle(event);
}

Object* ScriptDriver::FindShown(const std::string& name) const {
    return FindByName(host_.canvas.Owner(), name, host_.canvas.Owner(), true);
}

bool ScriptDriver::TextShown(const std::string& text) const {
    // The text has to match from end to end: "Level" does not find "Level 2".
    for (const UiText* t : host_.canvas.Owner().GetAllInChildren<UiText>())
        if (t->text == text && Shown(t->Owner(), host_.canvas.Owner())) return true;
    return false;
}

Object& ScriptDriver::Named(const std::string& name) const {
    if (name.empty()) throw ScriptError("which object?");
    // A shown object wins over a hidden one of the same name. The hidden one is still returned
    // when there is no other, so that Reachable can tell "not shown" from "no such object".
    Object* found = FindShown(name);
    if (!found) found = FindByName(host_.canvas.Owner(), name, host_.canvas.Owner(), false);
    if (!found) throw ScriptError("no object named '" + name + "' on the screen");
    return *found;
}

glm::vec2 ScriptDriver::Reachable(const std::string& name) {
    Object& target = Named(name);
    if (!Shown(target, host_.canvas.Owner())) throw ScriptError("'" + name + "' is not shown");
    const UiNode* node = target.Get<UiNode>();
    if (!node) throw ScriptError("'" + name + "' is not an interface object");
    // Objects may have changed since the last layout, and both the rectangle and the hit test need
    // their current places.
    host_.canvas.Relayout();
    const glm::vec2 centre = node->ShownRect().Centre();
    // Only what a finger would reach: the topmost thing at that point must be the target or inside it.
    const UiHit hit = host_.canvas.HitTest(centre);
    if (!hit.node) throw ScriptError("nothing takes touches at the centre of '" + name + "'");
    // The hit may lie inside the target, like the label of a named button, or the target inside
    // the hit, like a named label whose button takes the touch. A node on neither path, such as a
    // dialog on top, counts as a cover.
    if (!hit.node->Owner().IsInSubtreeOf(target) && !target.IsInSubtreeOf(hit.node->Owner()))
        throw ScriptError("'" + name + "' is covered by '" + hit.node->Owner().Name() + "'");
    if (!hit.handler || !hit.interactable) throw ScriptError("'" + name + "' does not respond to touches");
    return centre;
}

// One line an object: its name, its rectangle in pixels (x y width height) and its text, indented by depth.
void ScriptDriver::Tree(const Object& object, int depth) const {
    // Returning here drops the whole branch, as what lies below a hidden object is hidden too.
    if (!Shown(object, host_.canvas.Owner())) return;
    std::ostream& out = *host_.out;
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.Name();
    if (const UiNode* node = object.Get<UiNode>()) {
        const float ppu = host_.canvas.Metrics().pixelsPerUnit;
        const Rect r = node->ShownRect();
        out << " [" << std::lround(r.x * ppu) << " " << std::lround(r.y * ppu) << " " << std::lround(r.width * ppu)
            << " " << std::lround(r.height * ppu) << "]";
    }
    if (const UiText* text = object.Get<UiText>(); text && !text->text.empty()) out << " \"" << text->text << "\"";
    out << "\n";
    for (const Object* child : object.Children()) Tree(*child, depth + 1);
}

}  // namespace Engine
