/*
 * Runs two slots, one for announcer lines and one for the local hero's voice, each going from
 * ordered through its delay to playing and back to empty. A request only fills a slot; Update
 * starts the clip, counts it down and frees the slot. The audio controller tells whether a clip
 * exists and how long it lasts.
 */
#include "client/match/audio/announcer_controller.h"

#include "client/audio/audio_manager.h"

namespace Game {

AnnouncerController::AnnouncerController(InGameAudioController& audio)
    : audio_(audio), isOn_(audio.Manager().CurrentVolumeFx() != 0.0f && audio.IsOn()) {}

bool AnnouncerController::PlayAudioByType(AnnouncerType type, float delay) {
    if (!isOn_ || line_.ordered) return false;
    return Order(line_, ClipName(type), delay);
}

bool AnnouncerController::PlayVoiceForMainHero(HeroVoiceType type, float delay) {
    if (!isOn_ || line_.ordered || voice_.ordered) return false;
    return Order(voice_, ClipName(type), delay);
}

bool AnnouncerController::Order(Line& line, const std::string& clip, float delay) {
    // A line without a clip frees the queue at once, so it is as good as dropped.
    if (!audio_.HasClip(clip)) return false;
    line = {.clip = clip, .delay = delay, .ordered = true};
    return true;
}

void AnnouncerController::Drop(Line& line) {
    audio_.Stop(line.voice);
    line = {};
}

void AnnouncerController::StopVoiceHero() { Drop(voice_); }

void AnnouncerController::TurnOffSound() {
    isOn_ = false;
    Drop(line_);
    Drop(voice_);
}

void AnnouncerController::Step(Line& line, MixedGroup group, float seconds) {
    if (!line.ordered) return;
    if (!line.playing) {
        line.delay -= seconds;
        if (line.delay > 0) return;
        // PlayClip writes the clip's length into left. If the match's sound has gone off meanwhile
        // it writes nothing, left stays 0 and the slot is freed below in the same step.
        line.voice = audio_.PlayClip(line.clip, group, &line.left);
        line.playing = true;
    } else {
        line.left -= seconds;
    }
    if (line.left <= 0) line = {};
}

void AnnouncerController::Update(float seconds) {
    if (!isOn_) return;
    Step(line_, MixedGroup::ANNOUCER, seconds);
    Step(voice_, MixedGroup::VOICEOVER, seconds);
}

}  // namespace Game
