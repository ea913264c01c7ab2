/*
 * Finds the model of a hero and skin in a loader, which is either built here over the mounted
 * bundles or lent by the caller; the rest of the code reaches both through `loader_`. A lookup
 * that misses prepares the skin and looks again, then falls back to the default skin and at last
 * to one fixed hero, reporting each gap once. The shadow lookup runs the model lookup first, so
 * that both see the same prepared state. The skin recolouring is a pure function, and the shared
 * marks are built on first use.
 */
#include "client/match/view/hero_models.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "client/data/config/tables/table_files.h"
#include "client/match/view/world/world_models.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/core/report.h"
#include "platform/engine/device/bundles.h"

namespace Game {
namespace {

// A repainted skin turns the hue of every clearly coloured part by this step a skin number.
constexpr float kSkinHueStep = 137.0f;
// Below either limit a colour keeps its paint: (200, 150, 150) has saturation 50 / 200 = 0.25 and
// stays as it is.
constexpr float kSkinMinSaturation = 0.3f;
constexpr float kSkinMinValue = 0.25f;
constexpr float kSkinToneSaturation = 0.55f;
constexpr float kFaceHueLow = 10.0f, kFaceHueHigh = 50.0f;

}  // namespace

// `loader_` takes its pointer from `own_`, so `own_` must stay declared before it: members are
// initialised in declaration order.
HeroModels::HeroModels(const Engine::Bundles& bundles)
    : own_(std::make_unique<HeroAndSkinAssetBundleLoader>(BundleSource(bundles),
                                                          HeroAndSkinAssetBundleLoader::MakeModel)),
      loader_(own_.get()) {
    own_->listPathType =
        HeroAndSkinAssetBundleLoader::PathsOf(Base::ReadJson<SkinFile>(bundles.Read("tables/skins.json")));
    own_->KeepAllBundles();
}

void HeroModels::ReportMissing(SkinKey key, const std::string& what) {
    // The key is stored before the report goes out, so a report that ends in an exception still
    // counts as made.
    if (!reported_.insert(key).second) return;
    Engine::Guarded("HeroModels", [&] { throw std::runtime_error(what); });
}

const LoadedHeroModel& HeroModels::For(Lockstep::HeroType type) { return For(type, 0); }

glm::u8vec4 HeroModels::SkinColour(glm::u8vec4 colour, int32_t skin) {
    if (skin <= 0) return colour;
    const float r = colour.r / 255.0f, g = colour.g / 255.0f, b = colour.b / 255.0f;
    const float top = std::max({r, g, b}), bottom = std::min({r, g, b}), range = top - bottom;
    const float saturation = top > 0.0f ? range / top : 0.0f;
    if (saturation < kSkinMinSaturation || top < kSkinMinValue) return colour;  // whites, greys and inks
    // Hue in sixths of the circle, by the strongest channel. With red on top and more blue than
    // green the quotient is negative, so 6 is added before the wrap: (255, 0, 128) gives about
    // -0.5, then 5.5, or 330 degrees.
    float hue = range <= 0.0f ? 0.0f
                : top == r    ? std::fmod((g - b) / range + 6.0f, 6.0f)
                : top == g    ? (b - r) / range + 2.0f
                              : (r - g) / range + 4.0f;
    hue *= 60.0f;
    // Faces and hands: warm and soft.
    if (hue >= kFaceHueLow && hue <= kFaceHueHigh && saturation < kSkinToneSaturation) return colour;
    // Hue 253 with skin 1 gives 390, wrapped to 30; that lies in the face range, so the next step
    // moves it on by 40 to 70. The result of that step is at most 90 and needs no second wrap.
    hue = std::fmod(hue + kSkinHueStep * static_cast<float>(skin), 360.0f);
    // Clothes never land on the colour of a face.
    if (hue >= kFaceHueLow && hue <= kFaceHueHigh) hue += kFaceHueHigh - kFaceHueLow;
    // Back from hue to channels, keeping brightness and saturation. For (200, 50, 50) and skin 2
    // the hue is 274; in byte units c = 150, x = 85 and m = 50, which gives (135, 50, 200).
    const float c = top * saturation, x = c * (1.0f - std::abs(std::fmod(hue / 60.0f, 2.0f) - 1.0f)), m = top - c;
    glm::vec3 rgb = hue < 60.0f    ? glm::vec3(c, x, 0)
                    : hue < 120.0f ? glm::vec3(x, c, 0)
                    : hue < 180.0f ? glm::vec3(0, c, x)
                    : hue < 240.0f ? glm::vec3(0, x, c)
                    : hue < 300.0f ? glm::vec3(x, 0, c)
                                   : glm::vec3(c, 0, x);
    rgb += m;
    return {static_cast<uint8_t>(std::lround(rgb.r * 255.0f)), static_cast<uint8_t>(std::lround(rgb.g * 255.0f)),
            static_cast<uint8_t>(std::lround(rgb.b * 255.0f)), colour.a};
}

const LoadedHeroModel& HeroModels::For(Lockstep::HeroType type, int32_t skin) {
    const HeroSkinAndShadow* prepared = loader_->GetSkinPrefabLoaded(type, skin);
    if (!prepared) {
        // Preparing may still yield nothing, hence the second lookup.
        Prepare(type, skin, loader_->graphicsType);
        prepared = loader_->GetSkinPrefabLoaded(type, skin);
    }
    if (prepared) return *prepared->skin;
    const std::string name = HeroAndSkinAssetBundleLoader::ModelNameOf(type);
    // Every model the tables offer is built; a missing one is a fault of the content, which a strict run stops
    // on, while a player still sees a hero.
    if (skin != 0 && loader_->GetSkinName(type, skin)) {
        ReportMissing({skin, type}, "no built model " + loader_->GetSkinName(type, skin)->skinName + " for skin " +
                                        std::to_string(skin) + " of " + name);
        // The retry asks for skin 0, which cannot enter this branch again, so the chain of
        // fallbacks ends.
        return For(type, 0);
    }
    // Keyed by skin 0 whichever skin was asked for, so this report comes once per hero.
    ReportMissing({0, type}, "no built model of the hero " + name);
    // The last fallback has nothing behind it; without this throw the call below would repeat
    // itself endlessly.
    if (type == Lockstep::HeroType::REDEMPTION_0a)
        throw std::runtime_error("the content bundles hold no hero model; build them with ./play");
    return For(Lockstep::HeroType::REDEMPTION_0a);
}

const ShadowComponent* HeroModels::ShadowOf(Lockstep::HeroType type, int32_t skin) {
    // Called for its preparing and reporting; the model is not used. When the hero itself has no
    // model the result is null, not the substitute hero's shadow.
    For(type, skin);
    const HeroSkinAndShadow* prepared = loader_->GetSkinPrefabLoaded(type, skin);
    if (!prepared) prepared = loader_->GetSkinPrefabLoaded(type, 0);
    return prepared ? prepared->shadow : nullptr;
}

const HeroMarks& HeroModels::Marks() {
    if (marks_) return *marks_;
    auto marks = std::make_unique<HeroMarks>();
    // A ring a little wider than a hero, so that it shows around the feet; views scale it to their hero.
    Engine::MeshData ring;
    // The scale applies before the translation, so the lift stays 0.03. The focus ring lies at
    // 0.04, and the two never share a plane.
    ring.Append(GroundRing(0.74f, 32), glm::scale(glm::translate(glm::mat4(1.0f), {0, 0.03f, 0}), glm::vec3(0.72f)));
    marks->groundRing = std::make_unique<Engine::Mesh>(ring);
    Engine::MeshData focus;
    focus.Append(GroundRing(0.86f, 32), glm::scale(glm::translate(glm::mat4(1.0f), {0, 0.04f, 0}), glm::vec3(0.9f)));
    marks->focusRing = std::make_unique<Engine::Mesh>(focus);
    marks->crown = std::make_unique<Engine::Mesh>(BuildWorldMesh(WorldModel::Crown));
    marks->flat.outlineWidth = 0.0f;
    marks->flat.shade = glm::vec4(1.0f);
    marks->flat.rim = 0.0f;
    marks->crownMaterial.outlineWidth = 0.03f;
    marks->king.outlineWidth = 0.06f;
    marks->king.outlineColour = {0.55f, 0.30f, 0.0f, 1.0f};
    marks->king.colour = {1.0f, 0.93f, 0.70f, 1.0f};
    marks->king.shade = {0.78f, 0.58f, 0.42f, 1.0f};
    marks->king.rim = 0.45f;
    // Stored only once complete: if a mesh fails to build, `marks_` stays empty and the next call
    // starts afresh.
    marks_ = std::move(marks);
    return *marks_;
}

}  // namespace Game
