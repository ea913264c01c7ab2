/*
 * Keeps one clip index and a clock, and turns them into a pose on demand. Play stores the pose of
 * the moment and resets the clock, Update advances clock and fade, and CurrentPose samples the
 * clip and blends it with the stored pose while a fade is left. An index of -1 means no clip,
 * which CurrentPose answers with the skeleton's rest pose.
 */
#include "platform/engine/render/clip_player.h"

#include <algorithm>

#include "platform/engine/render/animator.h"
#include "platform/engine/render/render_error.h"

namespace Engine {

ClipPlayer::ClipPlayer(const Skeleton& skeleton, const std::vector<AnimationClip>& clips)
    : skeleton_(skeleton), clips_(clips) {}

bool ClipPlayer::HasClip(std::string_view clip) const {
    return std::any_of(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.name == clip; });
}

void ClipPlayer::Play(std::string_view clip, bool loop, float fadeSeconds) {
    auto found = std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.name == clip; });
    if (found == clips_.end()) throw RenderError("the model has no clip '" + std::string(clip) + "' to play");
    // Taken before the index and clock change, since it is sampled from them; a Play during a fade
    // thus starts from the blended pose.
    from_ = CurrentPose();
    clip_ = static_cast<int>(found - clips_.begin());
    loop_ = loop;
    time_ = 0.0f;
    fadeSeconds_ = std::max(fadeSeconds, 0.0f);
    fadeLeft_ = fadeSeconds_;
}

void ClipPlayer::Stop() {
    clip_ = -1;
    time_ = 0.0f;
    fadeLeft_ = 0.0f;
}

void ClipPlayer::Update(float seconds) {
    if (clip_ < 0 || !enabled) return;
    // A negative speed counts as 0; the fade below runs on unscaled seconds.
    time_ += seconds * std::max(speed, 0.0f);
    if (!loop_) time_ = std::min(time_, Length());
    fadeLeft_ = std::max(fadeLeft_ - seconds, 0.0f);
}

bool ClipPlayer::IsPlaying() const { return clip_ >= 0 && (loop_ || time_ < Length()); }

const std::string& ClipPlayer::Current() const {
    static const std::string none;
    return clip_ < 0 ? none : clips_[static_cast<std::size_t>(clip_)].name;
}

float ClipPlayer::Length() const { return clip_ < 0 ? 0.0f : clips_[static_cast<std::size_t>(clip_)].duration; }

Pose ClipPlayer::CurrentPose() const {
    if (clip_ < 0) return skeleton_.rest;
    Pose pose = clips_[static_cast<std::size_t>(clip_)].Sample(skeleton_, time_, loop_);
    if (fadeLeft_ <= 0.0f || fadeSeconds_ <= 0.0f || from_.size() != pose.size()) return pose;
    // With 0.1 of a 0.4 second fade left the weight is 0.75.
    return BlendPoses(from_, pose, 1.0f - fadeLeft_ / fadeSeconds_);
}

}  // namespace Engine
