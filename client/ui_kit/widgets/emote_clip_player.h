// The simple animation player of an emote's picture: it loops one of the emotes' clips (a bounce, a wobble,
// a spin, a pulse or a shake of the still picture) on the node it sits on, and can be paused where it is.
// Every clip starts from the picture at rest, so a clip paused on its first frame shows the still picture.
#pragma once

#include <glm/vec2.hpp>

#include "client/data/config/avatar_configs.h"
#include "platform/engine/scene/component.h"

namespace Game {

// Where a clip has the picture: its scale (1 at rest), its turn in degrees and its lift in canvas units.
struct EmotePose {
    float scale = 1.0f;
    float degrees = 0.0f;
    glm::vec2 offset{0.0f};
};

class EmoteClipPlayer : public Engine::Component {
public:
    static constexpr float kLoopSeconds = 1.0f;
    // The pose of a clip `seconds` after it began; it loops every kLoopSeconds.
    static EmotePose Pose(EmoteClip clip, float seconds);

    // Plays the clip from its first frame.
    void Play(EmoteClip clip);
    void SetPause(bool pause) { paused_ = pause; }
    // Back to the clip's first frame, and held there.
    void PauseAtStart();
    bool IsPlaying() const { return playing_ && !paused_; }
    float Seconds() const { return seconds_; }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void Apply();

    EmoteClip clip_ = EmoteClip::BOUNCE;
    bool playing_ = false, paused_ = false;
    float seconds_ = 0.0f;
    glm::vec2 restSize_{0.0f}, restPosition_{0.0f};
};

}  // namespace Game
