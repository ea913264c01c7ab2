// The match's announcer: one line at a time, each after its delay, and the local hero's own voice lines in
// the gaps. A request that comes while a line is queued or playing is dropped, never queued behind it; a
// voice line waits for no line and is dropped while one is queued or playing, but a line may cut in on a voice.
#pragma once

#include <string>

#include "client/match/audio/in_game_audio_controller.h"

namespace Game {

class AnnouncerController {
public:
    // On only when the audio manager's effects volume is not 0 as it starts (and the match's sound is on).
    explicit AnnouncerController(InGameAudioController& audio);

    bool IsOn() const { return isOn_; }
    // True while a line is queued or playing.
    bool IsBusy() const { return line_.ordered; }
    // The clip of the line queued or playing; empty when none.
    const std::string& LineClip() const { return line_.clip; }

    // Queues a line `delay` seconds from now; false when it was dropped (busy, off, or no such line).
    bool PlayAudioByType(AnnouncerType type, float delay);
    // The local hero's voice line; false when dropped.
    bool PlayVoiceForMainHero(HeroVoiceType type, float delay);
    void StopVoiceHero();

    void TurnOffSound();
    // Back on only when the match's sound is (a match that started silent stays so).
    void TurnOnSound() { isOn_ = audio_.IsOn(); }

    // Once a frame: lines and voices count down, start and end.
    void Update(float seconds);

private:
    // A line or a voice: empty until ordered, emptied again once played out or stopped.
    struct Line {
        std::string clip;
        float delay = 0;
        bool ordered = false;
        float left = 0;  // time left of the playing clip
        bool playing = false;
        Engine::Voice voice{};
    };
    // Takes the order unless the clip is missing.
    bool Order(Line& line, const std::string& clip, float delay);
    void Drop(Line& line);
    // An ordered line counts down its delay, starts, and frees itself when its clip is over.
    void Step(Line& line, MixedGroup group, float seconds);

    InGameAudioController& audio_;
    Line line_, voice_;
    bool isOn_ = false;
};

}  // namespace Game
