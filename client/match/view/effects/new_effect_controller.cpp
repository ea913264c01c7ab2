/*
 * Spawns short effects at world points from a pool and paints them while their time lasts. The two
 * Convert methods fill the model table first; ActiveEffectInGame then takes an idle instance of
 * the type or makes one, and Step hands it back through Despawn when its timer ends.
 * listExplosion_ holds the instances ever made and is what Step and Draw walk, while idle_ holds
 * those waiting, by type. An instance therefore stays in the first list for good and moves in and
 * out of the second.
 */
#include "client/match/view/effects/new_effect_controller.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "client/match/view/effects/effect_painter.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"

namespace Game {
namespace {

glm::vec4 Rgb(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

glm::vec4 Faded(glm::vec4 c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Also divides the circle in NewExplosion::Draw, so changing it keeps the pieces spread all the
// way round.
constexpr int kChunks = 7;

}  // namespace

// Each row gives lifetime in seconds, look, size and colour. The white of the Impact and Blast
// rows is never painted, as those looks take the colours of the side that made them; only the
// Crumble and Heal rows depend on their colour.
std::vector<BulletEffectPrefabByType> NewEffectController::CommonEffects() {
    using T = NewEffectType;
    using L = EffectLook;
    const glm::vec4 stone = Rgb(0xC9BFA8), heal = Rgb(0x4CD964), water = Rgb(0x8ED8F8);
    return {
        {T::EXPLOSION_COLLISION_PLAYERS, {0.35f, L::Impact, 0.9f, {1, 1, 1, 1}}},
        // Where shots end: a spent shot's puff, a shot on a wall in dust, the hits of ordinary and fury shots,
        // a skipping shell's bounce, a fury shell's burst and a skin's own, and a splash.
        {T::EXPLOSION_FINISH_MOVE, {0.3f, L::Impact, 0.6f, {1, 1, 1, 1}}},
        {T::EXPLOSION_COLLISION_ENVIR, {0.35f, L::Crumble, 0.45f, stone}},
        {T::EXPLOSION_0fNOR_DAMGE, {0.35f, L::Impact, 1.0f, {1, 1, 1, 1}}},
        {T::EXPLOSION_0fFURRY_DAMGE, {0.5f, L::Blast, 1.1f, {1, 1, 1, 1}}},
        {T::EXPLOSION_1C_NORMAL_DAMAGE, {0.4f, L::Blast, 0.8f, {1, 1, 1, 1}}},
        {T::EXPLOSION_1C_BOUNCING, {0.3f, L::Impact, 0.8f, {1, 1, 1, 1}}},
        {T::EXPLOSION_1C_EXPLORE_FURY, {0.65f, L::Blast, 1.5f, {1, 1, 1, 1}}},
        {T::EXPLOSION_4A_EXPLORE_SKIN_01, {0.6f, L::Blast, 1.4f, {1, 1, 1, 1}}},
        {T::IMPACT_SPLASH_1, {0.5f, L::Crumble, 0.8f, water}},
        {T::EXPLOSION_TEAM_PLAYERS, {0.7f, L::Blast, 1.3f, {1, 1, 1, 1}}},
        {T::EXPLOSION_ENEMY_PLAYERS, {0.7f, L::Blast, 1.3f, {1, 1, 1, 1}}},
        {T::EXPLOSION_SUPER_ROCKET, {0.6f, L::Blast, 1.2f, {1, 1, 1, 1}}},
        {T::EXPLOSION_4A_EXPLORE, {0.6f, L::Blast, 1.4f, {1, 1, 1, 1}}},
        {T::PAR_EFFECT_TAKE_HP, {0.8f, L::Heal, 1.0f, heal}},
        {T::EXPLOSION_BOOM_SELF_DETRUCT, {0.8f, L::Blast, 1.6f, {1, 1, 1, 1}}},
        {T::EXPLOSION_BOOM_DETRUCT, {0.8f, L::Blast, 1.6f, {1, 1, 1, 1}}},
    };
}

// These rows use just the Leaves and Crumble looks, which paint in the row's own colour, so the
// side passed with a request makes no difference to them.
std::vector<BulletEffectPrefabByType> NewEffectController::EnvironmentEffects() {
    using T = NewEffectType;
    using L = EffectLook;
    const glm::vec4 stone = Rgb(0xC9BFA8), wood = Rgb(0xB07A45), leaf = Rgb(0x6FCF5A);
    return {
        {T::PAR_EFFECT_FLY_BRUSH, {0.6f, L::Leaves, 0.8f, leaf}},
        {T::PAR_EFFECT_DESTROY_BRUSH, {0.8f, L::Leaves, 1.2f, leaf}},
        {T::PAR_EFFECT_DESTROY_STONE, {0.7f, L::Crumble, 1.0f, stone}},
        {T::PAR_EFFECT_STONE_COLLISION, {0.3f, L::Crumble, 0.5f, stone}},
        {T::PAR_EFFECT_DESTROY_DECORATION, {0.6f, L::Crumble, 0.8f, stone}},
        {T::PAR_EFFECT_DESTROY_SMALL_BOX, {0.7f, L::Crumble, 1.0f, wood}},
        {T::PAR_EFFECT_DESTROY_BIG_BOX, {0.9f, L::Crumble, 1.5f, wood}},
    };
}

// The first model of a type wins, so the order of the calls matters: a type entered here cannot be
// replaced by a map's table loaded later.
void NewEffectController::ConvertToListPrefabType(const std::vector<BulletEffectPrefabByType>& list,
                                                  std::string_view source) {
    for (const BulletEffectPrefabByType& entry : list) table_.Add(entry.type, entry.model, source);
}

void NewEffectController::ConvertToListPrefabMapType(const std::vector<BulletEffectPrefabByType>& list,
                                                     std::string_view source) {
    for (const BulletEffectPrefabByType& entry : list) {
        // A refused entry must not be preloaded. Instances carry their own copy of the model, so
        // the pool would hand out effects with the refused look. A new entry adds fifteen idle
        // instances; seven new rows add 105.
        if (!table_.Add(entry.type, entry.model, source)) continue;
        for (int i = 0; i < kMapPreload; ++i) Despawn(Instance(entry.type, entry.model));
    }
}

// Makes an instance under the controller's object and records it in listExplosion_, but not in
// idle_: the caller either shows it or passes it to Despawn.
NewExplosion& NewEffectController::Instance(NewEffectType type, const EffectModel& model) {
    Engine::Object& made =
        Owner().GetScene().Create("Effect", &Owner(), [](Engine::Object& o) { o.Add<NewExplosion>(); });
    NewExplosion& effect = made.Require<NewExplosion>();
    effect.type = type;
    effect.model = model;
    effect.timer.destroyTime = model.destroyTime;
    listExplosion_.emplace_back(effect);
    return effect;
}

// Must be called once per use. An instance put into idle_ twice could be handed to two requests,
// and the later one would pull the effect away from the earlier.
void NewEffectController::Despawn(NewExplosion& effect) {
    effect.timer.Deactive();
    effect.Owner().SetActive(false);
    idle_[effect.type].emplace_back(effect);
}

// The pool grows whenever no instance is idle, so no request for a known type is dropped. The
// returned pointer is good for adjusting the effect right away; once its time is up, the same
// instance may be showing something else.
NewExplosion* NewEffectController::ActiveEffectInGame(NewEffectType type, glm::vec3 position, ShotSide side) {
    const EffectModel* model = table_.Find(type);
    if (!model) return nullptr;
    NewExplosion* effect = nullptr;
    auto& idle = idle_[type];
    // Takes from the back and drops references whose object is gone, until a live instance turns
    // up or the list is empty.
    while (!idle.empty() && !effect) {
        if (idle.back()) effect = &*idle.back();
        idle.pop_back();
    }
    if (!effect) effect = &Instance(type, *model);
    // A reused instance still has the side, place and turn of its last use, so all three are set
    // again; callers that want a turn apply it after this call.
    effect->side = side;
    effect->Owner().SetActive(true);
    effect->Owner().SetPosition(position);
    effect->Owner().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    effect->timer.Active(false);
    return effect;
}

void NewEffectController::Step(float deltaTime) {
    // Despawn changes idle_ and not this list, so instances can be handed back in the middle of
    // the loop.
    for (const Engine::Ref<NewExplosion>& ref : listExplosion_) {
        if (!ref) continue;
        NewExplosion& effect = *ref;
        if (effect.timer.OnUpdate(deltaTime)) Despawn(effect);
    }
}

void NewEffectController::OnUpdate() { Step(static_cast<float>(GetTime().Delta())); }

std::size_t NewEffectController::ActiveCount() const {
    std::size_t n = 0;
    for (const Engine::Ref<NewExplosion>& ref : listExplosion_)
        if (ref && ref->timer.isActive) ++n;
    return n;
}

// Uses find rather than the index operator, so asking about a type does not add an empty list for
// it.
std::size_t NewEffectController::IdleCount(NewEffectType type) const {
    auto it = idle_.find(type);
    return it == idle_.end() ? 0 : it->second.size();
}

void NewEffectController::Draw(const EffectPainter& painter) const {
    for (const Engine::Ref<NewExplosion>& ref : listExplosion_)
        if (ref && ref->timer.isActive) ref->Draw(painter);
}

void NewExplosion::Draw(const EffectPainter& painter) const {
    // Age as a share of the lifetime, capped at 1 because the last frame can overshoot. A model
    // without a lifetime counts as fully aged and so fully faded.
    const float age = std::min(Age(), 1.0f);
    const float left = 1.0f - age;
    const glm::vec3 at = Owner().Position();
    const float k = model.size;
    switch (model.look) {
        case EffectLook::Impact:
            painter.Burst(at, k, age, side, false);
            break;
        case EffectLook::Blast:
            // The scorched ground spreads as it fades: a size of 1.3 at half its life gives a
            // radius of 1.4 * 1.3 * 0.9 = 1.64 at alpha 0.25.
            painter.Disc(at, 1.4f * k * (0.4f + age), Faded(EffectPainter::Tone(side), 0.5f * left));
            painter.Burst(at, k, age, side, true);
            break;
        case EffectLook::Crumble:
        case EffectLook::Leaves: {
            const bool leaves = model.look == EffectLook::Leaves;
            painter.Disc(at, 0.9f * k * (0.5f + age), Faded(model.colour, 0.45f * left));
            for (int i = 0; i < kChunks; ++i) {
                // Odd pieces are pushed 0.4 of a slot onwards so that the ring looks uneven. With
                // seven slots of 51.4 degrees, the first four pieces stand at 0, 72, 103 and 175
                // degrees.
                const float a =
                    glm::two_pi<float>() * (static_cast<float>(i) + 0.4f * static_cast<float>(i % 2)) / kChunks;
                const float reach = (0.3f + 1.1f * age) * k;
                // Chunks are thrown up and fall; leaves float up and spin.
                const float height = leaves ? 0.3f + 1.0f * age : 0.4f + 2.2f * age - 2.6f * age * age;
                // A chunk's height peaks at about 0.87 when the age is 0.42 and comes down to 0 at
                // the end; the floor of 0.05 keeps it just above the ground.
                const glm::vec3 p =
                    at + glm::vec3(std::cos(a) * reach, std::max(0.05f, height) * k, std::sin(a) * reach);
                if (leaves)
                    painter.Star(p, 0.28f * k, Faded(model.colour, left), 200.0f * age + 50.0f * static_cast<float>(i));
                else
                    painter.Glow(p, 0.3f * k * (0.6f + 0.4f * left), Faded(model.colour, left));
            }
            break;
        }
        case EffectLook::Heal:
            for (int i = 0; i < 4; ++i) {
                // Four stars a quarter circle apart, turning by one radian over the whole life
                // while they climb 1.2.
                const float a = glm::two_pi<float>() * static_cast<float>(i) / 4.0f + age;
                const glm::vec3 p =
                    at + glm::vec3(0.45f * std::cos(a), 0.4f + 1.2f * age + 0.15f * static_cast<float>(i),
                                   0.45f * std::sin(a));
                painter.Star(p, 0.35f * k, Faded(model.colour, left), 45.0f);
            }
            painter.Ring(at, 0.7f * k * (0.5f + age), Faded(model.colour, left));
            break;
    }
}

}  // namespace Game
