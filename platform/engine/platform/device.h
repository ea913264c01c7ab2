// The window (or, headless, an offscreen surface) and its OpenGL ES 3 context.
// Opening fails with a DeviceError whose message a player can act on; once open,
// the context is current on the calling thread until the Device is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/render/image.h"

namespace Engine {

class DeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DeviceOptions {
    int width = 1280;
    int height = 720;
    bool headless = false;  // no window: an offscreen surface of the same size
    bool vsync = true;
    std::string title = "Fracas";
};

enum class InputKind { PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp, Text };

// Input as the window saw it, free of the window library's types. Touches and the
// mouse are both pointers: the mouse is pointer 0, each finger gets its own number.
struct InputEvent {
    InputKind kind = InputKind::PointerMove;
    std::int64_t pointer = 0;
    glm::vec2 position{0.0f};  // back-buffer pixels from the top left; for Wheel, the scroll amount
    std::string key{};         // the key's name ("Escape", "A", "Space"), or the text typed
    bool repeat = false;       // a key held down
    bool command = false;      // Ctrl (or the command key) held with a key, for copy and paste
    bool secondary = false;    // the mouse's right button: a press that is no finger, which the interface ignores
};

struct DeviceEvents {
    bool quit = false;
    bool resized = false;
    std::optional<bool> paused{};   // set when the game went to the background (true) or came back
    std::optional<bool> focused{};  // set when the window gained or lost the keyboard
    std::vector<InputEvent> input{};
};

// The memory of the machine in megabytes.
int SystemMemoryMegabytes();

class Device {
public:
    explicit Device(const DeviceOptions& options);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Size of the back buffer in pixels.
    glm::ivec2 Size() const;
    bool Headless() const { return headless_; }
    std::string VideoDriver() const;
    std::string GpuName() const;
    // The dots per inch of the display the window is on, diagonally; none when the system does not say
    // (an offscreen surface).
    std::optional<float> Dpi() const;

    // Drains pending window events; a resize is applied before this returns.
    // Text events come only between StartTextInput and StopTextInput.
    DeviceEvents Poll();
    void Resize(int width, int height);
    void StartTextInput();
    void StopTextInput();
    void Present();

    // The back buffer as drawn so far (call before Present).
    Image ReadBackBuffer() const;

    std::string Clipboard() const;
    void SetClipboard(const std::string& text);

    // Tells the player why the game has to end, in a box over the window, and returns once it is closed.
    // Headless there is nobody to read it, and nothing is shown.
    void ShowError(const std::string& title, const std::string& message);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool headless_ = false;
};

}  // namespace Engine
