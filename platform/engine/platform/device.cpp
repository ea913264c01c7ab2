/*
 * Opens an SDL window, or an offscreen surface when headless, with an OpenGL ES 3 context, and
 * hands its events on as plain structs. The constructor acquires the video subsystem, the window
 * and the context in that order and records each in Impl, which releases them in reverse. The
 * other methods work on that one window, so they belong on the thread where the context is
 * current. A frame ends with Present, and ReadBackBuffer has to come before it.
 */
#include "platform/engine/platform/device.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells of the sanitizer through __has_feature, GCC by defining __SANITIZE_ADDRESS__. The
// tests are nested because a preprocessor without __has_feature could not parse the inner one.
#define FRACAS_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__linux__) && (defined(__SANITIZE_ADDRESS__) || defined(FRACAS_ADDRESS_SANITIZER))
#define FRACAS_PIN_GL_DRIVER 1
#include <dlfcn.h>
#include <link.h>

#include <set>
#endif

namespace Engine {
namespace {

constexpr const char* kNoDisplay = "cannot open a display (set SDL_VIDEODRIVER=offscreen or run under a desktop)";

// A null name counts as not windowless, so an unset environment variable can be passed straight
// in.
bool IsWindowless(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

#ifdef FRACAS_PIN_GL_DRIVER
// In a build with the address sanitizer, the libraries that opening the display loads (the GL loader, its
// vendor, the driver and what they pull in) stay loaded until the process ends. Unloaded when the video
// subsystem quits, they would take with them the globals through which they still hold some memory, and the leak
// check would report that memory with no module name to tell it from the game's. Other builds unload them.
std::set<std::string> LoadedLibraries() {
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The main program is listed with an empty name, and there is nothing to pin for it.
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            // Any other value would end the walk at the first library.
            return 0;
        },
        &names);
    return names;
}

// Pins what has been loaded since `before` was taken.
void KeepLoaded(const std::set<std::string>& before) {
    // RTLD_NOLOAD only marks a library already there; the handle is never closed.
    for (const std::string& name : LoadedLibraries())
        if (!before.contains(name)) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

}  // namespace

// Each member is set as soon as its resource exists. When the Device constructor throws, ~Device
// does not run but impl_ is still destroyed, so a half-opened device is released too.
struct Device::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;

    ~Impl() {
        // The context goes before its window, and both before the video subsystem they depend on.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Device::Device(const DeviceOptions& options) : impl_(std::make_unique<Impl>()), headless_(options.headless) {
    // Checked before SDL is touched.
    if (options.width <= 0 || options.height <= 0)
        throw DeviceError("window size must be positive, got " + std::to_string(options.width) + "x" +
                          std::to_string(options.height));
    // Override priority beats an SDL_VIDEODRIVER set in the environment, and the hint has to be in
    // place before the subsystem starts.
    if (options.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Each touch and each click arrives once, as itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#ifdef FRACAS_PIN_GL_DRIVER
    // Taken before SDL starts, so that whatever loads from here to KeepLoaded counts as new.
    const std::set<std::string> librariesBefore = LoadedLibraries();
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw DeviceError(kNoDisplay);
    // Set only after success, so that the quit in ~Impl matches an init that took place.
    impl_->videoStarted = true;
    // SDL quietly falls back to a windowless driver when no display answers; a player
    // who asked for a window must hear that there is none rather than stare at nothing.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER unset and SDL settled on "dummy", this throws; with
    // SDL_VIDEODRIVER=offscreen the windowless driver was asked for and opening goes on.
    if (!options.headless && IsWindowless(SDL_GetCurrentVideoDriver()) && !(asked && IsWindowless(asked)))
        throw DeviceError(kNoDisplay);

    // The attributes have to be set before the window is created, since SDL chooses its pixel
    // format by them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.headless) flags |= SDL_WINDOW_RESIZABLE;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!impl_->window)
        throw DeviceError(std::string("cannot create a window with OpenGL ES 3; is a GL driver installed? (") +
                          SDL_GetError() + ")");
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context)
        throw DeviceError(std::string("cannot create an OpenGL ES 3 context; is a GL driver installed? (") +
                          SDL_GetError() + ")");
    // Starts at 0 so that a driver which does not know GL_MAJOR_VERSION, and so writes nothing, is
    // refused as well.
    int major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    if (major < 3) throw DeviceError("the GL driver offers no OpenGL ES 3");
#ifdef FRACAS_PIN_GL_DRIVER
    // By now the context exists, so the driver behind it has been loaded and is pinned with the
    // rest.
    KeepLoaded(librariesBefore);
#endif
    // The interval applies to the current context, so it can only be set once there is one.
    if (!options.headless) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // SDL may turn text input on by itself when video starts; off here, Text events wait for
    // StartTextInput.
    SDL_StopTextInput();
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Device::~Device() = default;

glm::ivec2 Device::Size() const {
    int w = 0, h = 0;
    // The drawable size, not the window size: on a display of two pixels per point, an 800x600
    // window gives 1600x1200.
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

std::optional<float> Device::Dpi() const {
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    // Written as !(diagonal > 0) so that a NaN is refused along with zero and negative values.
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.0f))
        return std::nullopt;
    return diagonal;
}

int SystemMemoryMegabytes() { return SDL_GetSystemRAM(); }

DeviceEvents Device::Poll() {
    DeviceEvents events;
    glm::ivec2 pixels = Size();
    // The 1s here and the max below keep the division from meeting zero. With 1600 pixels across
    // 800 points the factor is 2, and a click at x = 100 is reported at 200.
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(impl_->window, &windowW, &windowH);
    // Mouse positions are in window points, which differ from pixels on dense screens.
    glm::vec2 perPoint(static_cast<float>(pixels.x) / std::max(windowW, 1),
                       static_cast<float>(pixels.y) / std::max(windowH, 1));
    auto pointer = [&](InputKind kind, std::int64_t id, glm::vec2 position) {
        events.input.push_back({.kind = kind, .pointer = id, .position = position});
    };
    auto finger = [&](InputKind kind, const SDL_TouchFingerEvent& f) {
        // SDL gives finger positions as fractions of the window: 0.5 of 1600 pixels is 800. Adding
        // 1 to the id leaves 0 to the mouse, so finger 0 becomes pointer 1.
        pointer(kind, static_cast<std::int64_t>(f.fingerId) + 1, glm::vec2(f.x * pixels.x, f.y * pixels.y));
    };
    auto key = [&](InputKind kind, const SDL_KeyboardEvent& k) {
        // The name comes from the key symbol, which follows the keyboard layout, not from the
        // key's place on the board.
        events.input.push_back({.kind = kind,
                                .key = SDL_GetKeyName(k.keysym.sym),
                                .repeat = k.repeat != 0,
                                .command = (k.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0});
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                events.quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        events.resized = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        events.focused = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        events.focused = false;
                        break;
                    // On a desktop, a minimised window is what the background is on a phone.
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The last change in a batch wins: minimised and then restored within one
                        // Poll leaves paused at false, not empty.
                        events.paused = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        events.paused = false;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                events.paused = true;
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                events.paused = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Both buttons report as pointer 0 and only `secondary` tells them apart; other
                // buttons are dropped.
                if (e.button.button == SDL_BUTTON_LEFT)
                    pointer(InputKind::PointerDown, 0, glm::vec2(e.button.x, e.button.y) * perPoint);
                else if (e.button.button == SDL_BUTTON_RIGHT)
                    events.input.push_back({.kind = InputKind::PointerDown,
                                            .pointer = 0,
                                            .position = glm::vec2(e.button.x, e.button.y) * perPoint,
                                            .secondary = true});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    pointer(InputKind::PointerUp, 0, glm::vec2(e.button.x, e.button.y) * perPoint);
                else if (e.button.button == SDL_BUTTON_RIGHT)
                    events.input.push_back({.kind = InputKind::PointerUp,
                                            .pointer = 0,
                                            .position = glm::vec2(e.button.x, e.button.y) * perPoint,
                                            .secondary = true});
                break;
            case SDL_MOUSEMOTION:
                pointer(InputKind::PointerMove, 0, glm::vec2(e.motion.x, e.motion.y) * perPoint);
                break;
            case SDL_MOUSEWHEEL:
                // Scroll amounts are not positions, so perPoint is not applied; the precise values
                // keep the fractions of a step.
                pointer(InputKind::Wheel, 0, glm::vec2(e.wheel.preciseX, e.wheel.preciseY));
                break;
            case SDL_FINGERDOWN:
                finger(InputKind::PointerDown, e.tfinger);
                break;
            case SDL_FINGERMOTION:
                finger(InputKind::PointerMove, e.tfinger);
                break;
            case SDL_FINGERUP:
                finger(InputKind::PointerUp, e.tfinger);
                break;
            case SDL_KEYDOWN:
                key(InputKind::KeyDown, e.key);
                break;
            case SDL_KEYUP:
                key(InputKind::KeyUp, e.key);
                break;
            case SDL_TEXTINPUT:
                // One event may carry several characters, in UTF-8.
                events.input.push_back({.kind = InputKind::Text, .key = e.text.text});
                break;
            default:
                break;
        }
    }
    return events;
}

void Device::StartTextInput() { SDL_StartTextInput(); }
void Device::StopTextInput() { SDL_StopTextInput(); }

void Device::Resize(int width, int height) {
    if (width <= 0 || height <= 0) throw DeviceError("window size must be positive");
    SDL_SetWindowSize(impl_->window, width, height);
    // Gathers waiting events into SDL's queue without taking them out, so a later Poll still
    // reports the resize.
    SDL_PumpEvents();
}

void Device::Present() { SDL_GL_SwapWindow(impl_->window); }

// Reads the back buffer of the current context, whose contents are undefined after a swap, and
// turns it top row first.
Image Device::ReadBackBuffer() const {
    glm::ivec2 size = Size();
    Image image(size.x, size.y);
    // The flip below counts on rows without padding. At width 3 a row is 12 bytes, which an
    // alignment of 8 would stretch to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL hands rows bottom first.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends towards the middle. At height 5 it swaps 0 with 4 and 1 with 3,
    // and row 2 stays where it is.
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* a = &image.pixels[y * row];
        std::uint8_t* b = &image.pixels[(size.y - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return image;
}

std::string Device::Clipboard() const {
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL allocated the text, so SDL has to free it, after the copy is made.
    SDL_free(text);
    return result;
}

void Device::SetClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

void Device::ShowError(const std::string& title, const std::string& message) {
    if (headless_ || !impl_->window) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), impl_->window);
}

}  // namespace Engine
