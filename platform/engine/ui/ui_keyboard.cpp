/*
 * Wraps a device in four callbacks that hold it by reference, so the device must outlive the
 * returned struct and its copies.
 */
#include "platform/engine/ui/ui_keyboard.h"

#include "platform/engine/platform/device.h"

namespace Engine {

UiKeyboard KeyboardOf(Device& device) {
    return {.startTextInput = [&device] { device.StartTextInput(); },
            .stopTextInput = [&device] { device.StopTextInput(); },
            .readClipboard = [&device] { return device.Clipboard(); },
            .writeClipboard = [&device](const std::string& text) { device.SetClipboard(text); }};
}

}  // namespace Engine
