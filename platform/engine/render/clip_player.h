// Plays the clips of a skinned model by name, without a state machine: one clip at a time, looping or once,
// cross-fading from what played before. For props whose animation is a clip played on request (a box that
// opens); heroes use the Animator. A clip played once holds its last pose until something else plays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/skeleton.h"

namespace Engine {

class ClipPlayer {
public:
    // Keeps references to the skeleton and clips, which must outlive it.
    ClipPlayer(const Skeleton& skeleton, const std::vector<AnimationClip>& clips);

    bool HasClip(std::string_view clip) const;
    // Starts `clip` from its beginning, blending from the pose of the moment over `fadeSeconds`. Throws
    // RenderError for a clip the model lacks.
    void Play(std::string_view clip, bool loop = false, float fadeSeconds = 0.0f);
    // Nothing plays: the model goes back to its rest pose.
    void Stop();
    void Update(float seconds);

    // True from Play until a clip played once reaches its end, or Stop.
    bool IsPlaying() const;
    bool IsPlaying(std::string_view clip) const { return IsPlaying() && Current() == clip; }
    // The clip playing or last played; empty when none.
    const std::string& Current() const;
    float Time() const { return time_; }
    float Length() const;

    Pose CurrentPose() const;

    float speed = 1.0f;
    // Off, time stands still and the pose holds; on again, the clip goes on from there.
    bool enabled = true;

private:
    const Skeleton& skeleton_;
    const std::vector<AnimationClip>& clips_;
    int clip_ = -1;
    bool loop_ = false;
    float time_ = 0.0f;
    Pose from_;  // the pose faded out of
    float fadeSeconds_ = 0.0f, fadeLeft_ = 0.0f;
};

}  // namespace Engine
