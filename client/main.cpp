// The game's entry point: reads the command line, opens the window (or an offscreen
// surface) and runs the frame loop until the player quits.
#include <CLI/CLI.hpp>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include <glm/gtc/matrix_transform.hpp>

#include "client/contact_sheet.h"
#include "client/data/config/table_files.h"
#include "client/ui/gallery/gallery_screen.h"
#include "client/ui/screen_types.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/core/report.h"
#include "platform/engine/device/app_notices.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/device/data_folder.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/particles.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/render/ui_painter.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/text/typesetter.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/layout/layout.h"
#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/script_driver.h"
#include "platform/engine/ui/theme_colour.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {
namespace {

constexpr const char* kBlackFont = "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf";
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kLongestRealtimeFrame = 0.25;

glm::vec4 Hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}
glm::u8vec4 HexBytes(unsigned rgb) { return glm::u8vec4(glm::round(Hex(rgb) * 255.0f)); }

constexpr const char* kGalleryLayout = "ui/layouts/gallery.json";

struct Options {
    bool headless = false;
    bool gallery = false;
    std::string content;  // the folder of content bundles
    bool realtime = false;
    bool strict = false;
    int width = 1280;
    int height = 720;
    std::string dataDir;
    std::string screenshot;
    std::string script;
    std::string contactSheet;
};

// The demo picture: a corner of an arena with three toy heroes, and the theme's
// colours on the interface above it.
class Demo {
public:
    Demo(Engine::Display& display, const Engine::Time& time) : display_(display), ui_(display.Ui()), time_(time) {
        BuildWorld();
        display.background = Hex(0x5E9E6A);
        world_ = display.drawWorld.Connect([this](Engine::Renderer& renderer) {
            DrawWorld(renderer, display_.GetDevice().Size(), time_.GameTime());
            worldCost_ = renderer.Stats();
        });
        interface_ = display.drawInterface.Connect([this](Engine::UiPainter&) { DrawInterface(); });
    }
    ~Demo() {
        world_.Disconnect();
        interface_.Disconnect();
    }

private:
    static Engine::MeshData Hero(unsigned body, unsigned head, unsigned weapon, float width, float weaponLength) {
        using Engine::MeshData;
        auto at = [](float x, float y, float z) { return glm::translate(glm::mat4(1.0f), {x, y, z}); };
        MeshData toy;
        for (float side : {-1.0f, 1.0f})
            toy.Append(MeshData::Capsule(0.16f, 0.55f, 12), at(side * 0.22f * width, 0.28f, 0), HexBytes(0x2B3270));
        toy.Append(MeshData::RoundedBox({0.95f * width, 0.75f, 0.65f}, 0.28f), at(0, 0.85f, 0), HexBytes(body));
        toy.Append(MeshData::Sphere(0.6f, 16), at(0, 1.75f, 0), HexBytes(head));
        for (float side : {-1.0f, 1.0f}) {
            toy.Append(MeshData::Sphere(0.15f, 8), at(side * 0.21f, 1.9f, -0.47f), HexBytes(0xFFFFFF));
            toy.Append(MeshData::Capsule(0.075f, 0.2f, 6), at(side * 0.21f, 1.9f, -0.58f), HexBytes(0x1B1F3B));
        }
        glm::mat4 grip = at(0.62f * width, 0.95f, -0.25f) * glm::rotate(glm::mat4(1.0f), 0.35f, {0, 1, 0});
        toy.Append(MeshData::RoundedBox({0.3f, 0.3f, weaponLength}, 0.12f), grip, HexBytes(weapon));
        return toy;
    }

    void BuildWorld() {
        using Engine::MeshData;
        arena_.emplace(MeshData::RoundedBox({26, 1, 14}, 0.4f, 1));
        // Tiles two units wide in two close tones: calm enough for the heroes to stand out.
        MeshData floor = MeshData::Plane({25, 13});
        for (Engine::Vertex& v : floor.vertices) v.uv *= 0.25f;
        floor_.emplace(floor);
        Engine::Image tiles(2, 2, HexBytes(0xA3DC9E));
        tiles.Set(1, 0, HexBytes(0x98D493));
        tiles.Set(0, 1, HexBytes(0x98D493));
        tileTexture_.emplace(tiles, Engine::TextureOptions{.smooth = false, .repeat = true});
        border_.emplace(MeshData::Plane({80, 60}));
        wall_.emplace(MeshData::RoundedBox({2, 1.4f, 2}, 0.3f));
        MeshData bush;
        for (auto [x, y, z, r] : {std::array{0.f, 0.5f, 0.f, 0.75f},
                                  {0.6f, 0.4f, 0.3f, 0.55f},
                                  {-0.55f, 0.4f, 0.25f, 0.6f},
                                  {0.1f, 0.45f, -0.5f, 0.55f}})
            bush.Append(MeshData::Sphere(r, 10), glm::translate(glm::mat4(1.0f), {x, y, z}));
        bush_.emplace(bush);
        heroes_[0].emplace(Hero(0x38B6FF, 0xFFD9B0, 0xFFC531, 1.35f, 0.9f));  // wide
        heroes_[1].emplace(Hero(0xC86BFF, 0xF2C29B, 0xE8ECFF, 0.85f, 1.1f));  // lean
        heroes_[2].emplace(Hero(0xFF4D5E, 0xFFE0C2, 0x4450A8, 1.0f, 1.9f));   // led by the weapon

        ground_.colour = Hex(0x86C482);
        floorMaterial_.texture = &*tileTexture_;
        floorMaterial_.rim = 0;
        ground_.shade = {0.82f, 0.86f, 0.9f, 1};
        ground_.rim = 0;
        border_Material_.colour = Hex(0x6DB277);
        border_Material_.rim = 0;
        wallMaterial_.colour = Hex(0xF2C98A);
        wallMaterial_.outlineWidth = 0.05f;
        bushMaterial_.colour = Hex(0x3E9A57);
        bushMaterial_.outlineWidth = 0.05f;
        heroMaterial_.outlineWidth = 0.06f;

        // A dashed aim guide, and sparks where the enemy was hit.
        Engine::Image dash(16, 1, {255, 255, 255, 0});
        for (int x = 0; x < 10; ++x) dash.Set(x, 0, {255, 255, 255, 255});
        dashTexture_.emplace(dash, Engine::TextureOptions{.repeat = true});
        Engine::Image dot(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                float d = glm::length(glm::vec2(x - 7.5f, y - 7.5f)) / 8.0f;
                dot.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(255 * glm::clamp(1.0f - d, 0.0f, 1.0f))});
            }
        dotTexture_.emplace(dot);
        sparks_.emplace(Engine::ParticleSettings{.rate = 30,
                                                 .lifetime = 0.6f,
                                                 .velocity = {0, 3, 0},
                                                 .jitter = {2.5f, 1.5f, 2.5f},
                                                 .gravity = {0, -9, 0},
                                                 .sizeStart = 0.55f,
                                                 .sizeEnd = 0.05f,
                                                 .colourStart = Hex(0xFFE27A),
                                                 .colourEnd = Hex(0xFF4D5E, 0.0f),
                                                 .texture = &*dotTexture_});
        sparks_->position = {3.1f, 1.3f, -0.3f};
        for (int i = 0; i < 20; ++i) sparks_->Update(0.05f);
    }

    void DrawWorld(Engine::Renderer& renderer_, glm::ivec2 screen, double seconds) {
        camera_.target = {0, 0.5f, 1.0f};
        camera_.viewHeight = 13;
        camera_.pitchDegrees = 50;
        renderer_.BeginWorld(camera_);
        auto at = [](float x, float y, float z) { return glm::translate(glm::mat4(1.0f), {x, y, z}); };
        renderer_.DrawMesh(*border_, at(0, -0.6f, 0), border_Material_);
        renderer_.DrawMesh(*arena_, at(0, -0.5f, 0), ground_);
        renderer_.DrawMesh(*floor_, at(0, 0.01f, 0), floorMaterial_);
        for (auto [x, z] : {std::pair{-9.0f, 4.0f}, {-7.0f, 4.0f}, {7.5f, -1.0f}, {9.5f, -1.0f}, {9.5f, 1.0f}}) {
            renderer_.DrawMesh(*wall_, at(x, 0.7f, z), wallMaterial_);
            renderer_.DrawShadow({x, 0, z}, 1.8f, 0.25f);
        }
        for (auto [x, z] : {std::pair{-4.5f, 4.5f}, {4.0f, 4.8f}, {-9.0f, -3.0f}}) {
            renderer_.DrawMesh(*bush_, at(x, 0, z), bushMaterial_);
            renderer_.DrawShadow({x, 0, z}, 1.6f, 0.3f);
        }
        const float xs[3] = {-2.6f, 0.3f, 3.0f};
        for (int i = 0; i < 3; ++i) {
            // Idle breathing: a slow squash and stretch, out of step between heroes.
            float breath = 1.0f + 0.03f * static_cast<float>(std::sin(seconds * 3.0 + i * 2.1));
            glm::mat4 pose = at(xs[i], 0, 0.5f * i - 0.5f) *
                             glm::rotate(glm::mat4(1.0f), -0.35f + 0.3f * i, {0, 1, 0}) *
                             glm::scale(glm::mat4(1.0f), {1.0f / std::sqrt(breath), breath, 1.0f / std::sqrt(breath)});
            renderer_.DrawMesh(*heroes_[i], pose, heroMaterial_);
            renderer_.DrawShadow({xs[i], 0, 0.5f * i - 0.5f}, 1.1f, 0.35f);
            heroScreen_[i] = camera_.WorldToScreen({xs[i], 3.0f, 0.5f * i - 0.5f}, screen);
        }
        renderer_.DrawLine({.points = {{xs[0] + 0.4f, 0.05f, -0.5f}, {xs[2] - 0.6f, 0.05f, 0.5f}},
                            .width = 0.35f,
                            .texture = &*dashTexture_,
                            .colour = Hex(0x38B6FF, 0.85f),
                            .uvPerUnit = 1.5f,
                            .uvScroll = static_cast<float>(-seconds * 2.0)});
        sparks_->Update(static_cast<float>(seconds - lastSeconds_));
        lastSeconds_ = seconds;
        sparks_->Draw(renderer_);
        renderer_.EndWorld();
    }

    // Health bars over the heroes, where the world puts them: ours and allies' in the ally colour, the enemy's in
    // the danger colour.
    void DrawInterface() {
        const glm::vec4 ink = Engine::ToColour(palette_.ink);
        const float toUnits = 1.0f / ui_.PixelsPerUnit();
        const glm::vec4 colours[3] = {Engine::ToColour(palette_.ally), Engine::ToColour(palette_.ally),
                                      Engine::ToColour(palette_.danger)};
        const float health[3] = {0.8f, 0.45f, 0.65f};
        for (int i = 0; i < 3; ++i) {
            glm::vec2 c = heroScreen_[i] * toUnits;
            Engine::Rect bar{c.x - 84, c.y - 36, 168, 36};
            ui_.Box(bar,
                    {.fill = ink, .radius = 18, .shadow = {0, 0, 0, 0.25f}, .shadowOffset = {0, 4}, .shadowBlur = 4});
            ui_.BarFill(bar.Inset(6), health[i], {.fill = colours[i], .fillBottom = colours[i] * 0.8f, .radius = 12});
        }
    }

public:
    const Engine::FrameStats& WorldCost() const { return worldCost_; }
    void SetPalette(const Engine::ThemePalette& palette) { palette_ = palette; }

private:
    Engine::Display& display_;
    Engine::UiPainter& ui_;
    Engine::ThemePalette palette_;
    const Engine::Time& time_;
    Engine::Connection world_, interface_;
    Engine::FrameStats worldCost_;
    Engine::Camera camera_;
    std::optional<Engine::Mesh> arena_, floor_, border_, wall_, bush_;
    std::optional<Engine::Texture> tileTexture_, dashTexture_, dotTexture_;
    std::optional<Engine::ParticleEmitter> sparks_;
    double lastSeconds_ = 0;
    std::optional<Engine::Mesh> heroes_[3];
    glm::vec2 heroScreen_[3]{};
    Engine::Material ground_, floorMaterial_, border_Material_, wallMaterial_, bushMaterial_, heroMaterial_;
};

// The back key with nothing to go back to, or the window closed: the run ends as a quit does.
struct Closing {};

// Plays a test script on the virtual clock. A failing line is reported, leaves a screenshot beside the script
// (or in the current folder for standard input) and fails the run. With --realtime the clock keeps to the wall
// clock, so that a person (or a test sending real window events) can act while the script waits.
int RunScript(const Options& options, Engine::FrameLoop& loop, Engine::VirtualClock& clock, Engine::Display& display,
              Engine::UiCanvas& canvas, Engine::PointerRouter& router, const bool& closing, bool& failed) {
    const bool fromInput = options.script == "-";
    std::ifstream file;
    if (!fromInput) {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "fracas: cannot read the script \"%s\"\n", options.script.c_str());
            return 2;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    // On the wall clock a frame is never shorter than a sixtieth of a second, and one that comes late covers the
    // time it took, so that a script's seconds are a watch's seconds however slow the drawing.
    auto frame = [&] {
        double step = kFrameSeconds;
        if (options.realtime) {
            const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (clock.Seconds() + step > now)
                std::this_thread::sleep_for(std::chrono::duration<double>(clock.Seconds() + step - now));
            else
                step = std::min(now - clock.Seconds(), kLongestRealtimeFrame);
        }
        clock.Advance(step);
        loop.RunFrame();
        if (closing || display.QuitRequested()) throw Closing{};
    };
    auto screenshot = [&](const std::string& path) {
        display.RequestScreenshot(path);
        const int before = display.ScreenshotsSaved();
        frame();
        if (display.ScreenshotsSaved() == before) throw Engine::ScriptError("could not save '" + path + "'");
    };
    Engine::ScriptDriver driver({.canvas = canvas,
                                 .router = router,
                                 .advance =
                                     [&](double seconds) {
                                         const double until = clock.Seconds() + seconds - 1e-9;
                                         while (clock.Seconds() < until) frame();
                                     },
                                 .screenshot = screenshot,
                                 .frameSeconds = kFrameSeconds,
                                 .send = [&](const Engine::InputEvent& e) { display.input.Emit(e); },
                                 .out = &std::cout});
    try {
        frame();  // the first frame lays the interface out
        driver.Run(fromInput ? std::cin : file, fromInput ? "standard input" : options.script);
    } catch (const Closing&) {
        return failed ? 1 : 0;
    } catch (const Engine::ScriptError& e) {
        std::fprintf(stderr, "fracas: %s\n", e.what());
        const std::string shot = (fromInput ? std::string("script") : options.script) + ".failed.png";
        display.RequestScreenshot(shot);
        loop.RunFrame();
        std::fprintf(stderr, "fracas: the screen at the failure is in %s\n", shot.c_str());
        return 1;
    }
    return failed ? 1 : 0;
}

// A record from the bundles; a file that does not read as one is a damaged bundle, said plainly.
template <class T>
T ReadRecord(const Engine::Bundles& bundles, const std::string& path) {
    try {
        return Base::ReadJson<T>(bundles.Read(path));
    } catch (const Base::JsonError& e) {
        throw Engine::BundleError("the content bundles hold a damaged " + path + " (" + e.what() +
                                  "); build them again with ./play --build-only");
    }
}

// What the gallery's layout reads: the theme and the English texts.
Engine::LayoutEnv GalleryEnv(const Engine::Bundles& bundles, std::shared_ptr<const Game::TextFile> texts) {
    Engine::LayoutEnv env;
    env.theme = ReadRecord<Engine::Theme>(bundles, "ui/theme.json");
    env.text = [texts](std::string_view key) -> std::optional<std::string> {
        std::optional<std::string> found;
        Base::ForEachField(*texts, [&](std::string_view, const auto& table) {
            for (const auto& [name, text] : table)
                if (!found && name == key) found = text;
        });
        return found;
    };
    return env;
}

int Run(const Options& options) {
    // Headless, time is virtual: it steps a frame at a time as fast as the machine
    // allows, unless --realtime holds it to the wall clock.
    Engine::VirtualClock virtualClock;
    Engine::SystemClock systemClock;
    Engine::Clock& clock =
        options.headless || !options.script.empty() ? static_cast<Engine::Clock&>(virtualClock) : systemClock;
    Engine::Scene scene;
    Engine::FrameLoop loop(scene, clock);

    bool failed = false;
    Engine::SetCaughtHandler([&](std::string_view where, std::string_view what) {
        std::fprintf(stderr, "fracas: %.*s: %.*s\n", static_cast<int>(where.size()), where.data(),
                     static_cast<int>(what.size()), what.data());
        if (options.strict) failed = true;
    });

    Engine::Bundles bundles;
    bundles.MountFolder(options.content);
    auto texts = std::make_shared<const Game::TextFile>(ReadRecord<Game::TextFile>(bundles, "texts/en.json"));
    const Engine::LayoutEnv env = GalleryEnv(bundles, texts);
    const Base::JsonValue galleryLayout = [&] {
        try {
            return Base::ParseJson(bundles.Read(kGalleryLayout));
        } catch (const Base::JsonError& e) {
            throw Engine::BundleError(std::string("the content bundles hold a damaged ") + kGalleryLayout + " (" +
                                      e.what() + ")");
        }
    }();
    Engine::LayoutTypes types;
    Game::AddScreenTypes(types);

    Engine::Display display(loop, {.width = options.width, .height = options.height, .headless = options.headless});
    if (!options.contactSheet.empty())
        return DrawContactSheets(display, loop, FRACAS_BUILT_MODELS "/heroes", FRACAS_SOURCE_MAPS,
                                 options.contactSheet);
    Demo demo(display, scene.GetTime());
    demo.SetPalette(env.theme.palette);
    // The interface tree, drawn over the demo and driven by pointers (and by test scripts).
    Engine::Object& interfaceRoot = scene.Create("interface");
    interfaceRoot.Add<Engine::UiNode>();
    Engine::UiCanvas& canvas = interfaceRoot.Add<Engine::UiCanvas>();
    canvas.theme = env.theme;
    canvas.textStyle.font = &display.Text().LoadFont(kBlackFont);
    display.Text().SetFallback(kEmojiFont);
    canvas.Layout(display.GetDevice().Size());
    Engine::Object& galleryRoot = Engine::LoadLayout(scene, &interfaceRoot, galleryLayout, types, env, kGalleryLayout);
    const Engine::Ref<Game::GalleryScreen> gallery(galleryRoot.Get<Game::GalleryScreen>());

    Engine::PointerRouter router(canvas);
    bool closing = false;
    display.input.Connect(canvas, [&](const Engine::InputEvent& e) {
        // Escape is the back key; the gallery has nothing behind it, so it leaves.
        if (e.kind == Engine::InputKind::KeyDown && e.key == "Escape") closing = true;
        router.Handle(e);
    });
    display.drawInterface.Connect(canvas, [&](Engine::UiPainter& painter) {
        // The world of this very frame is drawn by now.
        if (gallery) gallery->ShowCost(demo.WorldCost().drawCalls, demo.WorldCost().triangles);
        canvas.Layout(display.GetDevice().Size());
        canvas.Draw(painter, &display.Text());
    });
    if (!options.script.empty())
        return RunScript(options, loop, virtualClock, display, canvas, router, closing, failed);
    if (!options.screenshot.empty()) {
        display.RequestScreenshot(options.screenshot);
        loop.RunFrame();
        if (display.ScreenshotsSaved() == 0) failed = true;
        return failed ? 1 : 0;
    }
    constexpr double kHeadlessRunSeconds = 1.0;
    auto start = std::chrono::steady_clock::now();
    while (!display.QuitRequested() && !closing && !failed) {
        if (options.headless) {
            virtualClock.Advance(kFrameSeconds);
            double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (options.realtime && virtualClock.Seconds() > now)
                std::this_thread::sleep_for(std::chrono::duration<double>(virtualClock.Seconds() - now));
            if (virtualClock.Seconds() >= kHeadlessRunSeconds) break;
        }
        loop.RunFrame();
    }
    return failed ? 1 : 0;
}

std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return std::nullopt;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return std::nullopt;
    return std::pair{w, h};
}

}  // namespace
}  // namespace Game

int main(int argc, char** argv) {
    Game::Options options;
    std::string size;
    CLI::App app{"Fracas: a hero battle game."};
    app.add_flag("--gallery", options.gallery,
                 "Open on the theme gallery (a development screen; for now the only one)");
    app.add_option("--content", options.content, "Folder of the content bundles (default: build/content/bundles)");
    app.add_flag("--headless", options.headless, "No window; a virtual clock; drawing only for screenshots");
    app.add_flag("--realtime", options.realtime, "Headless, keep to the wall clock instead of running flat out");
    app.add_option("--size", size, "Window size in pixels, as WIDTHxHEIGHT (default 1280x720)");
    app.add_flag("--strict", options.strict, "End with an error on any caught exception or missing asset");
    app.add_option("--data-dir", options.dataDir, "Folder for what the game saves: settings, progress");
    app.add_option("--screenshot", options.screenshot, "Draw one frame, save it as this PNG file and quit");
    app.add_option("--contact-sheet", options.contactSheet,
                   "Development: draw sheets of every built hero into this folder as PNGs, then quit");
    app.add_option("--script", options.script, "Play the line commands of this file (- for standard input), then quit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "fracas: %s (see --help)\n", e.what());
        return 2;
    }
    if (!options.contactSheet.empty()) options.headless = true;
    if (!size.empty()) {
        auto parsed = Game::ParseSize(size);
        if (!parsed) {
            std::fprintf(stderr, "fracas: --size wants WIDTHxHEIGHT between 64 and 8192, got \"%s\"\n", size.c_str());
            return 2;
        }
        options.width = parsed->first;
        options.height = parsed->second;
    }
    if (options.content.empty()) {
        std::error_code error;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        options.content = (self.parent_path() / ".." / "content" / "bundles").lexically_normal().string();
    }
    if (!options.dataDir.empty()) {
        // A folder that is not there yet is made on the first save; a file in its place is a mistake.
        if (std::filesystem::exists(options.dataDir) && !std::filesystem::is_directory(options.dataDir)) {
            std::fprintf(stderr, "fracas: --data-dir \"%s\" is a file, not a folder\n", options.dataDir.c_str());
            return 2;
        }
        Engine::SetDataFolder(options.dataDir);
    }
    try {
        return Game::Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fracas: %s\n", e.what());
        return 1;
    }
}
