// The match's announcer: one line at a time, each after its delay, and the local hero's own voice lines in
// the gaps. A request that comes while a line is queued or playing is dropped, never queued behind it; a
// voice line waits for no line and is dropped while one is queued or playing, but a line may cut in on a voice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/match/audio/in_game_audio_controller.h"

namespace Game {

enum class AnnouncerType : uint8_t {
    NONE = 0,
    ATTACKER = 1,
    BATTLE_BEGIN = 2,
    CLOSE_CALL_VICTORY = 3,
    COUNTDOWN = 4,
    DEFEAT = 5,
    DEFENDER = 6,
    DOMINATING = 7,
    DOUBLE_KILL = 8,
    DRAW = 9,
    ENEMY_WIPE = 10,
    EVENT_BATTLE = 11,
    FIRST_STRIKE = 12,
    GET_READY = 13,
    GLORY_VICTORY = 14,
    GODLIKE = 15,
    HURRYUP = 16,
    KILLING_SPREE = 17,
    LEGENDARY = 18,
    MATCH_OVER = 19,
    MEGA_KILL = 20,
    OPERATION_FAIL = 21,
    OPERATION_SUCCESS = 22,
    OVER_TIME = 23,
    PREPARE_BATTLE = 24,
    RAMPAGE = 25,
    RANK_BATTLE = 26,
    REVENGE = 27,
    SAVE_THE_WORD = 28,
    SHUT_DOWN = 29,
    SUPER_STAR_FALL = 30,
    SUPPLY_REVEAL = 31,
    TEAM_KILL = 32,
    TOURNAMENT = 33,
    TRIPLE_KILL = 34,
    UNSTOPPABLE = 35,
    WALLSHIRNKING = 36,
    WELLCOME = 37,
};
BOOST_DESCRIBE_ENUM(AnnouncerType, NONE, ATTACKER, BATTLE_BEGIN, CLOSE_CALL_VICTORY, COUNTDOWN, DEFEAT, DEFENDER,
                    DOMINATING, DOUBLE_KILL, DRAW, ENEMY_WIPE, EVENT_BATTLE, FIRST_STRIKE, GET_READY, GLORY_VICTORY,
                    GODLIKE, HURRYUP, KILLING_SPREE, LEGENDARY, MATCH_OVER, MEGA_KILL, OPERATION_FAIL,
                    OPERATION_SUCCESS, OVER_TIME, PREPARE_BATTLE, RAMPAGE, RANK_BATTLE, REVENGE, SAVE_THE_WORD,
                    SHUT_DOWN, SUPER_STAR_FALL, SUPPLY_REVEAL, TEAM_KILL, TOURNAMENT, TRIPLE_KILL, UNSTOPPABLE,
                    WALLSHIRNKING, WELLCOME)
// The clip name of a line; empty for NONE or a value outside the table.
std::string AnnouncerName(AnnouncerType type);

enum class HeroVoiceType : uint8_t {
    START_VOICE = 1,
    DEF_VOICE = 2,
    ATK_VOICE = 3,
    MULTI_KILL_VOICE = 4,
    RESPAWN_VOICE = 5,
    FURY_VOICE = 6,
    TAUNT_VOICE = 7,
};
BOOST_DESCRIBE_ENUM(HeroVoiceType, START_VOICE, DEF_VOICE, ATK_VOICE, MULTI_KILL_VOICE, RESPAWN_VOICE, FURY_VOICE,
                    TAUNT_VOICE)
std::string HeroVoiceName(HeroVoiceType type);

class AnnouncerController {
public:
    // On only when the match's sound is on as it starts.
    explicit AnnouncerController(InGameAudioController& audio) : audio_(audio), isOn_(audio.IsOn()) {}

    bool IsOn() const { return isOn_; }
    // True while a line is queued or playing.
    bool IsBusy() const { return line_.ordered; }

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
