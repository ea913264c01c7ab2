// The local hero's weapon as heard, besides its shots: a charged gun winds up as the trigger is held, rings at
// each charge level and hums while a level is held; a charged move attack winds up and hums once its first level
// is reached; a charge let go at a level goes off with a bang; and an emptied magazine clicks as it has a shot
// again. Everything plays on the local player's soft group.
#pragma once

#include "client/match/audio/in_game_audio_controller.h"
#include "client/match/view/weapons/weapon_entity.h"

namespace Game {

class WeaponAudio {
public:
    static constexpr const char* kChargeStart = "fire_charge_start";
    static constexpr const char* kChargeDone = "fire_charge_done";
    static constexpr const char* kChargeLoop = "fire_charge_loop";
    static constexpr const char* kChargeRelease = "fire_charge_release";

    explicit WeaponAudio(InGameAudioController& audio) : audio_(audio) {}
    WeaponAudio(const WeaponAudio&) = delete;
    WeaponAudio& operator=(const WeaponAudio&) = delete;
    ~WeaponAudio() { Stop(); }

    // Once a frame, from the weapon view (its kind, whether it charges, the charge levels reached) and the
    // simulated weapon (its magazine empty).
    void Step(WeaponKind kind, bool charging, int level, bool reloading, bool dead);
    // The hero fired: a charge with a level reached is let go.
    void OnFire();
    // Cuts the charge's sounds (the hero died, the match ends).
    void Stop();
    bool Charging() const { return charging_; }

private:
    InGameAudioController& audio_;
    bool charging_ = false;
    int level_ = 0;
    Engine::Voice start_{}, done_{}, loop_{};
    bool reloading_ = false;
};

}  // namespace Game
