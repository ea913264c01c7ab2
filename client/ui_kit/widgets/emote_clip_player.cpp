/*
 * Moves a picture by formula instead of recorded frames. Playing keeps a clock that each update
 * advances; the clock gives a pose, and the pose is laid over the size and position the node had
 * when the player was created. As nothing builds on the previous frame's pose, the picture does
 * not drift however long it loops.
 */
#include "client/ui_kit/widgets/emote_clip_player.h"

#include <cmath>
#include <numbers>

#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {
namespace {

constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
constexpr float kBounceHeight = 12.0f;  // canvas units
constexpr float kWobbleDegrees = 12.0f;
constexpr float kPulseGrowth = 0.15f;
constexpr float kShakeWidth = 6.0f;  // canvas units
// A whole number, so the shake ends a loop where it began; a fraction would make the picture jump.
constexpr float kShakesPerLoop = 4.0f;

}  // namespace

EmotePose EmoteClipPlayer::Pose(EmoteClip clip, float seconds) {
    const float phase = std::fmod(seconds, kLoopSeconds) / kLoopSeconds;  // 0 to 1 through one loop
    const float wave = std::sin(phase * kTurn);
    switch (clip) {
        case EmoteClip::BOUNCE: {
            // A hop: up and down once, squashed a little as it lands.
            const float hop = std::sin(phase * std::numbers::pi_v<float>);
            // The scale is 1 at both ends of the hop and at its top, and peaks at 1.05 where `hop`
            // is 0.5.
            return {.scale = 1.0f + 0.05f * (1.0f - hop) * hop * 4.0f, .offset = {0.0f, -kBounceHeight * hop}};
        }
        case EmoteClip::WOBBLE:
            return {.degrees = kWobbleDegrees * wave};
        case EmoteClip::SPIN:
            return {.degrees = -360.0f * phase};
        case EmoteClip::PULSE:
            return {.scale = 1.0f + kPulseGrowth * (1.0f - std::cos(phase * kTurn)) * 0.5f};
        case EmoteClip::SHAKE:
            return {.offset = {kShakeWidth * std::sin(phase * kTurn * kShakesPerLoop), 0.0f}};
    }
    return {};
}

void EmoteClipPlayer::OnCreated() {
    if (const auto* node = Owner().Get<Engine::UiNode>()) {
        restSize_ = node->size;
        restPosition_ = node->position;
    }
}

void EmoteClipPlayer::Play(EmoteClip clip) {
    clip_ = clip;
    playing_ = true;
    paused_ = false;
    seconds_ = 0.0f;
    Apply();
}

// `playing_` is left alone: after a Play, lifting the pause runs the clip from its start, but
// without one the picture stays still.
void EmoteClipPlayer::PauseAtStart() {
    seconds_ = 0.0f;
    paused_ = true;
    Apply();
}

void EmoteClipPlayer::OnUpdate() {
    if (!IsPlaying()) return;
    seconds_ += static_cast<float>(GetTime().Delta());
    Apply();
}

void EmoteClipPlayer::Apply() {
    auto* node = Owner().Get<Engine::UiNode>();
    if (!node) return;
    const EmotePose pose = Pose(clip_, seconds_);
    // A stretched picture grows by its size beyond its anchors' span, as the last layout placed it.
    const Engine::Rect& laid = node->CanvasRect();
    // For a picture laid out 80 wide with a size of -20, the anchors span 100. At scale 1.1 its
    // size becomes -20 + 80 * 0.1 = -12, which lays it out 88 wide. The span must be read before
    // the size is overwritten below.
    const glm::vec2 span = laid.width > 0.0f ? glm::vec2(laid.width, laid.height) - node->size : glm::vec2(0.0f);
    node->size = restSize_ + (span + restSize_) * (pose.scale - 1.0f);
    node->rotationDegrees = pose.degrees;
    node->position = restPosition_ + pose.offset;
}

}  // namespace Game
