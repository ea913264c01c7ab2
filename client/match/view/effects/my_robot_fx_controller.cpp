/*
 * Keeps the status and pick-up effects of one hero running and paints them around it. A request
 * comes in through ActiveEffect or ActiveFxByType, which sets up the type's entry in
 * dicCurrentEffects_ and lists it as active. Step ages the listed entries and drops those whose
 * time is up, and Draw paints what is still listed. The list decides what is on, while the map
 * keeps ended entries for the next request. CopyLooks has to run before the first request, because
 * a type without a look is ignored.
 */
#include "client/match/view/effects/my_robot_fx_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "client/match/view/effects/effect_painter.h"
#include "client/match/view/effects/skin_materials.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"

namespace Game {
namespace {

using Lockstep::MyRobotFxType;

// Unpacks 0xRRGGBB into channels from 0 to 1: 0xFFC531 gives 1.0, 197/255 = 0.77 and 49/255 =
// 0.19.
glm::vec4 Rgb(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}
glm::vec4 Faded(glm::vec4 c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
// Swings between 0 and 1, starting at 0.5. `speed` is in radians per second, so a speed of 6
// repeats about every 1.05 seconds.
float Pulse(float t, float speed) { return 0.5f + 0.5f * std::sin(t * speed); }

constexpr float kHeadHeight = 1.65f;  // over the head, still under the overhead bars
constexpr float kBodyHeight = 0.9f;

}  // namespace

// Replaces the looks as a whole, but leaves running effects alone: they keep the lifetime they
// were started with. A null entry of the table is left out, so its type counts as having no
// template.
void MyRobotFXController::CopyLooks(const RobotFxTable& table) {
    looks_.clear();
    for (const auto& [type, look] : table)
        if (look) looks_[type] = *look;
}

void MyRobotFXController::ActiveFxByType(MyRobotFxType type) {
    const auto look = looks_.find(type);
    if (type == MyRobotFxType::FX_RUN_DUST || look == looks_.end()) return;
    // The first request creates the entry and later ones get the same one back, which is how a
    // type keeps a single instance.
    MyRobotFX& fx = dicCurrentEffects_[type];
    fx.type = type;
    const float life = look->second.destroyTime;
    // A template time of zero or less marks a lasting effect, which runs until DeActiveFxByType or
    // DeActiveAllFx ends it.
    fx.destroyBySelf = life > 0.0f;
    fx.timer.destroyTime = life;
    // A second request restarts the one instance.
    fx.timer.Active(!fx.destroyBySelf);
    // A type must be listed once at most. Listed twice, it would be aged twice in each Step and
    // painted twice in each Draw.
    if (std::find(_listActiveFXByType.begin(), _listActiveFXByType.end(), type) == _listActiveFXByType.end())
        _listActiveFXByType.push_back(type);
}

void MyRobotFXController::ActiveEffect(MyRobotFxType type, bool on) {
    if (type == MyRobotFxType::FX_RUN_DUST) {
        running = on;
        return;
    }
    // The skin is handled before the list changes further down, because IsActive must still tell
    // the state from before this request. Turned round, the first freeze would look like a
    // repeated one and the frozen skin would not go on.
    if (type == MyRobotFxType::FX_FREEZE) {
        if (PlayerEntity* hero = Owner().Get<PlayerEntity>()) {
            // One frozen skin however many freezes come while it is on.
            if (on && !IsActive(type)) hero->ChangeSkinMaterial(&FrozenMaterial(), true);
            if (!on && IsActive(type)) hero->ChangeDefaultSkinMaterial(&FrozenMaterial(), true);
        }
    }
    if (on)
        ActiveFxByType(type);
    else
        DeActiveFxByType(type);
}

// Ends the effect but keeps its map entry for reuse. A type that was never started has no entry,
// and the call does nothing.
void MyRobotFXController::DeActiveFxByType(MyRobotFxType type) {
    auto it = dicCurrentEffects_.find(type);
    if (it == dicCurrentEffects_.end()) return;
    it->second.timer.Deactive();
    RemoveFromActiveList(type);
}

void MyRobotFXController::DeActiveAllFx() {
    // The freeze has to be looked up before the list is cleared below; afterwards IsActive would
    // say no and the hero would keep its frozen skin.
    if (PlayerEntity* hero = Owner().Get<PlayerEntity>(); hero && IsActive(MyRobotFxType::FX_FREEZE))
        hero->ChangeDefaultSkinMaterial(&FrozenMaterial(), true);
    for (auto& [type, fx] : dicCurrentEffects_) fx.timer.Deactive();
    _listActiveFXByType.clear();
    running = false;
}

void MyRobotFXController::OnPlayerInvisible(bool isInvisible) { hideForInvisible = isInvisible && !isTeamWithMain; }

void MyRobotFXController::RemoveFromActiveList(MyRobotFxType type) { std::erase(_listActiveFXByType, type); }

bool MyRobotFXController::IsActive(MyRobotFxType type) const {
    return std::find(_listActiveFXByType.begin(), _listActiveFXByType.end(), type) != _listActiveFXByType.end();
}

// Time runs on while the effects are hidden, since nothing here looks at hideForInvisible: a
// pick-up sparkle that runs out during invisibility does not come back afterwards.
void MyRobotFXController::Step(float deltaTime) {
    // Walks a copy, because RemoveFromActiveList erases from the real list inside the loop and
    // would invalidate its iterators.
    for (MyRobotFxType type : std::vector<MyRobotFxType>(_listActiveFXByType)) {
        MyRobotFX& fx = dicCurrentEffects_[type];
        // A lasting effect's timer only measures its age for the drawing.
        if (!fx.destroyBySelf) {
            fx.timer.timeCurrent += deltaTime;
            continue;
        }
        if (fx.timer.OnUpdate(deltaTime)) RemoveFromActiveList(type);
    }
    // Runs whether or not the hero does, as the dust only needs a repeating phase and has no start
    // or end of its own.
    dustTime_ += deltaTime;
}

void MyRobotFXController::OnUpdate() { Step(static_cast<float>(GetTime().Delta())); }

void MyRobotFXController::Draw(const EffectPainter& painter, bool dead) const {
    if (dead || hideForInvisible) return;
    const glm::vec3 feet = Owner().Position();
    for (MyRobotFxType type : _listActiveFXByType) {
        auto it = dicCurrentEffects_.find(type);
        if (it != dicCurrentEffects_.end()) DrawOne(painter, it->second, feet);
    }
    if (running) {
        // Two puffs of dust kicked up behind, each rising and fading over a third of a second.
        const glm::vec3 back = -(Owner().Rotation() * glm::vec3(0, 0, 1));
        for (int i = 0; i < 2; ++i) {
            // The second puff is half a cycle behind the first, so one is halfway when the other
            // starts over. At dustTime_ = 0.4 the first is at 0.06 / 0.34 = 0.18 of its rise and
            // the second at 0.23 / 0.34 = 0.68.
            const float t = std::fmod(dustTime_ + 0.17f * static_cast<float>(i), 0.34f) / 0.34f;
            painter.Glow(feet + back * (0.3f + 0.4f * t) + glm::vec3(0.15f * (i ? 1.0f : -1.0f), 0.1f + 0.2f * t, 0),
                         0.35f + 0.3f * t, Rgb(0xE8DCC0, 0.45f * (1.0f - t)));
        }
    }
}

// Paints one effect from its age alone, so nothing is stored between frames.
void MyRobotFXController::DrawOne(const EffectPainter& p, const MyRobotFX& fx, glm::vec3 feet) const {
    const float t = fx.Age();
    // The share of the lifetime that has passed: 0.2 seconds into an effect of 0.8 gives life 0.25
    // and left 0.75. For a lasting effect life stays 0 and left stays 1, so it neither fades nor
    // rises.
    const float life = fx.destroyBySelf && fx.timer.destroyTime > 0 ? t / fx.timer.destroyTime : 0.0f;
    const float left = 1.0f - std::clamp(life, 0.0f, 1.0f);
    const glm::vec3 head = feet + glm::vec3(0, kHeadHeight, 0);
    const glm::vec3 body = feet + glm::vec3(0, kBodyHeight, 0);
    // Shared by the pick-ups: five stars circle the hero, each 0.1 higher than the one before,
    // climbing by `rise` over the lifetime while the ring at the feet widens from 0.5 to 1.0.
    auto sparkle = [&](glm::vec4 colour, float rise) {
        for (int i = 0; i < 5; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / 5.0f + t * 3.0f;
            p.Star(feet + glm::vec3(0.5f * std::cos(a), 0.3f + rise * life + 0.1f * static_cast<float>(i),
                                    0.5f * std::sin(a)),
                   0.35f, Faded(colour, left), 30.0f * t);
        }
        p.Ring(feet, 0.5f + 0.5f * life, Faded(colour, left));
    };
    switch (fx.type) {
        case MyRobotFxType::FX_STUN:
            for (int i = 0; i < 3; ++i) {
                // Three stars a third of a circle apart, going round once in about 1.26 seconds.
                const float a = t * 5.0f + glm::two_pi<float>() * static_cast<float>(i) / 3.0f;
                p.Star(head + glm::vec3(0.4f * std::cos(a), 0.0f, 0.4f * std::sin(a)), 0.35f, Rgb(0xFFC531),
                       t * 200.0f);
            }
            break;
        case MyRobotFxType::FX_FREEZE:
            p.Glow(body, 1.6f, Rgb(0x9BE7FF, 0.55f));
            p.Ring(feet, 0.8f, Rgb(0xD6F6FF, 0.9f));
            break;
        case MyRobotFxType::FX_SLOW:
            p.Ring(feet, 0.6f + 0.15f * Pulse(t, 5.0f), Rgb(0xC86BFF, 0.85f));
            p.Disc(feet, 0.6f, Rgb(0xC86BFF, 0.25f));
            break;
        case MyRobotFxType::FX_SHIELD:
            p.Glow(body, 2.0f, Rgb(0x38B6FF, 0.3f));
            p.Ring(feet, 0.9f, Rgb(0x9FDCFF, 0.9f));
            break;
        case MyRobotFxType::FX_ARMOR_UP:
            p.Ring(feet, 0.75f, Rgb(0x8FB8DE, 0.9f));
            break;
        case MyRobotFxType::FX_ARMOR_DOWN:
            // The alpha swings between 0.2 and 1.0, so the ring dims without vanishing.
            p.Ring(feet, 0.75f, Rgb(0x9A7B5A, 0.8f * Pulse(t, 6.0f) + 0.2f));
            break;
        case MyRobotFxType::FX_DAMAGE_UP:
            p.Glow(body, 1.4f, Rgb(0xFF7A3D, 0.3f + 0.2f * Pulse(t, 6.0f)));
            break;
        case MyRobotFxType::FX_SPEED_UP:
            for (int i = 0; i < 3; ++i) {
                const float side = (static_cast<float>(i) - 1.0f) * 0.3f;
                const glm::vec3 back = -(Owner().Rotation() * glm::vec3(0, 0, 1));
                const glm::vec3 from = feet + glm::vec3(side, 0.4f + 0.3f * static_cast<float>(i), 0);
                p.Path({from, from + back * 0.9f}, 0.1f, Rgb(0x7FE3FF, 0.8f), false);
            }
            break;
        case MyRobotFxType::FX_EXHAUST:
            p.Glow(body, 1.2f, Rgb(0x8A8F99, 0.35f));
            break;
        case MyRobotFxType::FX_BLEED_HP:
            for (int i = 0; i < 3; ++i) {
                // Each drop falls 0.7 from body height and fades out on the way, then starts again
                // every two thirds of a second. The offsets of about a third keep them apart: at t
                // = 1 they are at 0.5, 0.83 and 0.16 of the fall.
                const float drop = std::fmod(t * 1.5f + 0.33f * static_cast<float>(i), 1.0f);
                p.Glow(body + glm::vec3(0.3f * (static_cast<float>(i) - 1.0f), -0.7f * drop, 0), 0.25f,
                       Rgb(0xFF4D5E, 1.0f - drop));
            }
            break;
        case MyRobotFxType::FX_BLIND:
            p.Glow(head, 1.0f, Rgb(0x1B1F3B, 0.7f));
            p.Glow(head + glm::vec3(0.25f, 0.05f, 0), 0.7f, Rgb(0x2B3270, 0.6f));
            break;
        case MyRobotFxType::FX_BLOCK_USE_SKILL:
            p.Star(head, 0.45f, Rgb(0xB0B4C8, 0.9f), 45.0f);
            break;
        case MyRobotFxType::FX_CLEANSE:
            sparkle(Rgb(0xFFFFFF), 1.0f);
            break;
        case MyRobotFxType::FX_LV_UP:
            // The column sinks from 1.9 to 0.1 as the time runs out; the added 0.1 keeps its two
            // ends from meeting.
            p.Path({feet, feet + glm::vec3(0, 1.8f * left + 0.1f, 0)}, 0.9f, Rgb(0xFFC531, 0.5f * left), false);
            sparkle(Rgb(0xFFE07A), 1.2f);
            break;
        case MyRobotFxType::FX_ADD_HEALTH:
        case MyRobotFxType::FX_GET_BOOST_MAX_HP:
            sparkle(Rgb(0x4CD964), 1.0f);
            break;
        case MyRobotFxType::FX_GET_SUPER_STAR:
            sparkle(Rgb(0xC86BFF), 1.3f);
            break;
        case MyRobotFxType::FX_GET_NORMAL_STAR:
        case MyRobotFxType::FX_GET_NORMAL_STAR_TEAM:
            sparkle(Rgb(0xFFC531), 1.0f);
            break;
        case MyRobotFxType::FX_GET_EXP:
            sparkle(Rgb(0x7FE3FF), 0.8f);
            break;
        case MyRobotFxType::FX_GET_BOOST_DMG:
            sparkle(Rgb(0xFF7A3D), 1.0f);
            break;
        case MyRobotFxType::FX_GET_BOOST_ATK_SPEED:
            sparkle(Rgb(0xFFE07A), 1.0f);
            break;
        case MyRobotFxType::FX_EXPLOSION:
            p.Burst(feet, 1.0f, life, ShotSide::Enemy, true);
            break;
        case MyRobotFxType::FX_BULLET_COLLISION:
            p.Glow(body, 0.8f * left + 0.2f, Rgb(0xFFFFFF, left));
            break;
        case MyRobotFxType::FX_1B_SLASH: {
            const glm::vec3 fwd = Owner().Rotation() * glm::vec3(0, 0, 1);
            // The angle is measured from +Z towards +X: a hero facing +Z gives 0 degrees, one
            // facing +X gives 90.
            p.Fan(feet, glm::degrees(std::atan2(fwd.x, fwd.z)), 100.0f, 1.6f, Rgb(0xFFFFFF, 0.8f * left));
            break;
        }
        // A type that has a template but no case here still runs its timer and counts as active;
        // it just paints nothing.
        default:
            break;
    }
}

}  // namespace Game
