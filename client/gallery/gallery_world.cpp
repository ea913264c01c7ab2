/*
 * Builds a small arena scene once and then draws it every frame in two passes. The world pass
 * steps and draws the heroes and records where the point above each head falls on the screen; the
 * interface pass turns those points into health bars, so it relies on the world having been drawn
 * first. The public class passes each call on to Picture, which owns the meshes, textures,
 * animators and signal connections. A fourth hero is made here too but drawn by an interface
 * widget.
 */
#include "client/gallery/gallery_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "client/match/match_feature.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/particles.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/render/ui_painter.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/theme_colour.h"

namespace Game {
namespace {

// Splits a 0xRRGGBB number into channels from 0 to 1, with the alpha given apart: 0x5E9E6A is 94,
// 158 and 106 of 255, about 0.37, 0.62 and 0.42.
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}
// Rounded before the cast, which would otherwise cut a channel that comes back from the division a
// hair under its whole number down to the next lower one.
glm::u8vec4 HexBytes(unsigned rgb) { return glm::u8vec4(glm::round(Hex(rgb) * 255.0f)); }

}  // namespace

// Its parts hold one another's addresses: materials and sparks point at the textures, the signal
// handlers at the picture itself, and the showcase widget at its hero. It must therefore stay
// where it was made.
class GalleryWorld::Picture {
public:
    Picture(Engine::Display& display, const Engine::Time& time, const Engine::Bundles& bundles)
        : display_(display), ui_(display.Ui()), time_(time), models_(bundles) {
        BuildWorld();
        for (std::size_t i = 0; i < heroes_.size(); ++i) {
            const LoadedHeroModel& model = models_.For(kHeroes[i]);
            // Only the address is kept, here and for the standing hero, so the model has to stay
            // in place inside models_ as long as the picture lives.
            heroes_[i].model = &model;
            heroes_[i].animator = std::make_unique<Engine::Animator>(model.model.skeleton, model.model.clips,
                                                                     HeroAnimatorController(model.model.clips));
            heroes_[i].animator->SetFloat(AnimParameter::MOVE_SPEED, 1.0f);
        }
        const LoadedHeroModel& standing = models_.For(kStanding);
        standing_.model = &standing;
        // DrawWorld never steps this animator. It is left to the widget given to StandOn, and
        // stepping it here as well would advance it twice a frame.
        standing_.animator = std::make_unique<Engine::Animator>(standing.model.skeleton, standing.model.clips,
                                                                HeroAnimatorController(standing.model.clips));
        display.background = Hex(0x5E9E6A);
        // Connected after the scene and the heroes are made, because the handler dereferences the
        // meshes, textures and animators without testing them.
        world_ = display.drawWorld.Connect([this](Engine::Renderer& renderer) {
            DrawWorld(renderer, display_.GetDevice().Size(), time_.GameTime());
            // Taken once DrawWorld has ended the world, so that the figures cover all of it.
            worldCost_ = renderer.Stats();
        });
        interface_ = display.drawInterface.Connect([this](Engine::UiPainter&) { DrawInterface(); });
    }

private:
    void BuildWorld() {
        using Engine::MeshData;
        arena_.emplace(MeshData::RoundedBox({26, 1, 14}, 0.4f, 1));
        // Tiles two units wide in two close tones: calm enough for the heroes to stand out.
        MeshData floor = MeshData::Plane({25, 13});
        // At a quarter of a repeat per unit, the two-by-two picture spans four units and each of
        // its texels two.
        for (Engine::Vertex& v : floor.vertices) v.uv *= 0.25f;
        floor_.emplace(floor);
        Engine::Image tiles(2, 2, HexBytes(0xA3DC9E));
        // Darkening two opposite corners gives a checkerboard once the picture repeats. Smoothing
        // is off to keep the tile edges sharp, and repeating is needed because the coordinates run
        // past 1.
        tiles.Set(1, 0, HexBytes(0x98D493));
        tiles.Set(0, 1, HexBytes(0x98D493));
        tileTexture_.emplace(tiles, Engine::TextureOptions{.smooth = false, .repeat = true});
        border_.emplace(MeshData::Plane({80, 60}));
        wall_.emplace(MeshData::RoundedBox({2, 1.4f, 2}, 0.3f));
        // Each row below is a sphere's centre and radius. Merged into one mesh, the four spheres
        // take a single DrawMesh call per bush.
        MeshData bush;
        for (auto [x, y, z, r] : {std::array{0.f, 0.5f, 0.f, 0.75f},
                                  {0.6f, 0.4f, 0.3f, 0.55f},
                                  {-0.55f, 0.4f, 0.25f, 0.6f},
                                  {0.1f, 0.45f, -0.5f, 0.55f}})
            bush.Append(MeshData::Sphere(r, 10), glm::translate(glm::mat4(1.0f), {x, y, z}));
        bush_.emplace(bush);

        ground_.colour = Hex(0x86C482);
        // The material keeps the texture's address, so the texture has to be made before this
        // line.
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
        // Ten texels of sixteen are opaque and six clear. At the 1.5 repeats per unit used by the
        // guide, a dash with its gap is about 0.67 units long, 0.42 of them dash.
        for (int x = 0; x < 10; ++x) dash.Set(x, 0, {255, 255, 255, 255});
        dashTexture_.emplace(dash, Engine::TextureOptions{.repeat = true});
        Engine::Image dot(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Fades from the middle of the picture, which lies between pixels 7 and 8. Pixel
                // (7, 7) has d of about 0.09 and alpha 232; a corner has d of about 1.33, and the
                // clamp makes that 0 instead of a negative number that a byte cannot hold.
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
        // Twenty steps of 0.05 make one second, longer than the 0.6 second lifetime, so the stream
        // is already full in the first frame drawn.
        for (int i = 0; i < 20; ++i) sparks_->Update(0.05f);
    }

    void DrawWorld(Engine::Renderer& renderer_, glm::ivec2 screen, double seconds) {
        camera_.target = {0, 0.5f, 1.0f};
        camera_.viewHeight = 13;
        camera_.pitchDegrees = 50;
        renderer_.BeginWorld(camera_);
        auto at = [](float x, float y, float z) { return glm::translate(glm::mat4(1.0f), {x, y, z}); };
        renderer_.DrawMesh(*border_, at(0, -0.6f, 0), border_Material_);
        // The box is 1 high and centred at -0.5, which puts its top at 0, the height the heroes
        // stand on. The floor is drawn 0.01 above it so that the two surfaces do not flicker
        // through each other.
        renderer_.DrawMesh(*arena_, at(0, -0.5f, 0), ground_);
        renderer_.DrawMesh(*floor_, at(0, 0.01f, 0), floorMaterial_);
        for (auto [x, z] : {std::pair{-9.0f, 4.0f}, {-7.0f, 4.0f}, {7.5f, -1.0f}, {9.5f, -1.0f}, {9.5f, 1.0f}}) {
            // Half the wall's height of 1.4, so that it rests on the ground.
            renderer_.DrawMesh(*wall_, at(x, 0.7f, z), wallMaterial_);
            renderer_.DrawShadow({x, 0, z}, 1.8f, 0.25f);
        }
        for (auto [x, z] : {std::pair{-4.5f, 4.5f}, {4.0f, 4.8f}, {-9.0f, -3.0f}}) {
            renderer_.DrawMesh(*bush_, at(x, 0, z), bushMaterial_);
            renderer_.DrawShadow({x, 0, z}, 1.6f, 0.3f);
        }
        // Never below 0, so a clock that steps back holds the heroes in their pose.
        const float step = static_cast<float>(std::max(seconds - lastSeconds_, 0.0));
        for (std::size_t i = 0; i < heroes_.size(); ++i) {
            Hero& hero = heroes_[i];
            hero.animator->Update(step);
            const glm::vec3 spot = kSpots[i];
            // The turn applies first and the move second, so each hero turns about his own feet;
            // the other order would swing him around the middle of the arena.
            const glm::mat4 place = at(spot.x, spot.y, spot.z) * glm::rotate(glm::mat4(1.0f), kTurns[i], {0, 1, 0});
            renderer_.DrawSkinned(*hero.model->mesh, place, heroMaterial_,
                                  hero.model->model.skeleton.JointMatrices(hero.animator->CurrentPose()));
            renderer_.DrawShadow(spot, 1.1f, 0.35f);
            // Kept in screen pixels for DrawInterface, which runs outside the world's camera.
            heroScreen_[i] = camera_.WorldToScreen(spot + glm::vec3(0, kBarHeight, 0), screen);
        }
        // Runs from the first hero to the third, stopping 0.5 and 0.7 units short of their spots,
        // and lies at 0.05 to stay above the floor. The dashes scroll by two repeats a second.
        renderer_.DrawLine({.points = {kSpots[0] + glm::vec3(0.5f, 0.05f, 0), kSpots[2] + glm::vec3(-0.7f, 0.05f, 0)},
                            .width = 0.35f,
                            .texture = &*dashTexture_,
                            .colour = Hex(0x38B6FF, 0.85f),
                            .uvPerUnit = 1.5f,
                            .uvScroll = static_cast<float>(-seconds * 2.0)});
        sparks_->Update(static_cast<float>(seconds - lastSeconds_));
        // Moved on only now, since the heroes' step and the sparks' step are both measured from
        // the previous value.
        lastSeconds_ = seconds;
        sparks_->Draw(renderer_);
        renderer_.EndWorld();
    }

    // Health bars over the heroes, where the world puts them: ours and allies' in the ally colour, the enemy's in
    // the danger colour.
    void DrawInterface() {
        const glm::vec4 ink = Engine::ToColour(palette_.ink);
        // The world reports pixels while the painter works in interface units: at 2 pixels per
        // unit, pixel 600 is unit 300.
        const float toUnits = 1.0f / ui_.PixelsPerUnit();
        const glm::vec4 colours[3] = {Engine::ToColour(palette_.ally), Engine::ToColour(palette_.ally),
                                      Engine::ToColour(palette_.danger)};
        const float health[3] = {0.8f, 0.45f, 0.65f};
        for (int i = 0; i < 3; ++i) {
            glm::vec2 c = heroScreen_[i] * toUnits;
            // Centred across the point and standing on it: for a point at (300, 200) the bar runs
            // from 216 to 384 across and from 164 to 200 down.
            Engine::Rect bar{c.x - 84, c.y - 36, 168, 36};
            ui_.Box(bar,
                    {.fill = ink, .radius = 18, .shadow = {0, 0, 0, 0.25f}, .shadowOffset = {0, 4}, .shadowBlur = 4});
            // The inset leaves a fill 24 high, so its radius of 12 rounds the ends fully, as 18
            // does for the frame of 36.
            ui_.BarFill(bar.Inset(6), health[i], {.fill = colours[i], .fillBottom = colours[i] * 0.8f, .radius = 12});
        }
    }

public:
    const Engine::FrameStats& WorldCost() const { return worldCost_; }
    // Copied, so a later change to the caller's palette shows only after another call.
    void SetPalette(const Engine::ThemePalette& palette) { palette_ = palette; }
    void SetRunning(bool running) { heroes_[0].animator->SetBool(AnimParameter::IS_MOVE, running); }
    void SetAnimationSpeed(float speed) {
        for (Hero& hero : heroes_) hero.animator->SetSpeed(speed);
        // The showcase hero is not among heroes_ and needs the speed set separately.
        standing_.animator->SetSpeed(speed);
    }
    // The widget gets plain pointers and owns nothing. heroMaterial_ is also what the arena's
    // heroes are drawn with, so a change to it shows in both places.
    void StandOn(Engine::UiModel& model) {
        model.mesh = standing_.model->mesh.get();
        model.material = &heroMaterial_;
        model.skeleton = &standing_.model->model.skeleton;
        model.animator = standing_.animator.get();
        model.turnDegrees = -25.0f;
        model.viewHeight = 3.8f;
    }

private:
    Engine::Display& display_;
    Engine::UiPainter& ui_;
    Engine::ThemePalette palette_;
    const Engine::Time& time_;
    Engine::ScopedConnection world_, interface_;
    Engine::FrameStats worldCost_;
    Engine::Camera camera_;
    // Empty until BuildWorld fills them, which happens before any handler can draw.
    std::optional<Engine::Mesh> arena_, floor_, border_, wall_, bush_;
    std::optional<Engine::Texture> tileTexture_, dashTexture_, dotTexture_;
    std::optional<Engine::ParticleEmitter> sparks_;
    double lastSeconds_ = 0;
    // A tank, an assassin and a marksman, who differ in silhouette alone; the marksman is the enemy.
    static constexpr std::array<Lockstep::HeroType, 3> kHeroes = {
        Lockstep::HeroType::RAMPART_2a, Lockstep::HeroType::VIPER_0b, Lockstep::HeroType::IRON_SIGHT_0f};
    // One index runs through kHeroes, kSpots, kTurns, heroes_ and heroScreen_, and through the
    // colours and health in DrawInterface. Adding or reordering heroes means changing all of them
    // together.
    static constexpr std::array<glm::vec3, 3> kSpots = {glm::vec3{-2.2f, 0, -0.5f}, glm::vec3{0.1f, 0, 0.2f},
                                                        glm::vec3{2.4f, 0, 0.6f}};
    static constexpr std::array<float, 3> kTurns = {0.5f, 0.2f, -0.6f};  // radians about y, towards the camera
    static constexpr float kBarHeight = 2.9f;                            // over the feet, clear of the head
    struct Hero {
        const LoadedHeroModel* model = nullptr;
        std::unique_ptr<Engine::Animator> animator;
    };
    // Declared before the heroes so that it is destroyed after their animators, which were made
    // from its skeletons and clips.
    HeroModels models_;
    std::array<Hero, 3> heroes_;
    // The one on the showcase panel, a fourth silhouette.
    static constexpr Lockstep::HeroType kStanding = Lockstep::HeroType::VAN_GUARD_0c;
    Hero standing_;
    glm::vec2 heroScreen_[3]{};
    Engine::Material ground_, floorMaterial_, border_Material_, wallMaterial_, bushMaterial_, heroMaterial_;
};

GalleryWorld::GalleryWorld(Engine::Display& display, const Engine::Time& time, const Engine::Bundles& bundles)
    : picture_(std::make_unique<Picture>(display, time, bundles)) {}
// Defined here because destroying the unique_ptr needs the whole Picture class, which the header
// only declares.
GalleryWorld::~GalleryWorld() = default;
const Engine::FrameStats& GalleryWorld::WorldCost() const { return picture_->WorldCost(); }
void GalleryWorld::SetPalette(const Engine::ThemePalette& palette) { picture_->SetPalette(palette); }
void GalleryWorld::SetRunning(bool running) { picture_->SetRunning(running); }
void GalleryWorld::SetAnimationSpeed(float speed) { picture_->SetAnimationSpeed(speed); }
void GalleryWorld::StandOn(Engine::UiModel& model) { picture_->StandOn(model); }

}  // namespace Game
