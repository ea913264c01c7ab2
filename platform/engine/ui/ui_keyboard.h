// What a text field needs of the platform: the on-screen keyboard (text input) switched on and off, and
// the clipboard. The canvas holds one; left empty, text input is not announced and the clipboard is the
// canvas's own, which is what tests want.
#pragma once

#include <functional>
#include <string>

namespace Engine {

class Device;

struct UiKeyboard {
    std::function<void()> startTextInput;
    std::function<void()> stopTextInput;
    std::function<std::string()> readClipboard;
    std::function<void(const std::string&)> writeClipboard;
};

// The keyboard and clipboard of a window.
UiKeyboard KeyboardOf(Device& device);

}  // namespace Engine
