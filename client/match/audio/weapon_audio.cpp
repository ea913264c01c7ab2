/*
 * Turns the weapon's state into sounds by comparing each step with what was kept from the one
 * before. Step starts the charge voices and raises level_, while Stop, which OnFire also uses,
 * ends them and clears that state so the next charge counts from 0.
 */
#include "client/match/audio/weapon_audio.h"

#include <functional>

namespace Game {

void WeaponAudio::Stop() {
    // The references let the loop reset the members themselves, as an initializer list of voices
    // would hold const copies.
    for (Engine::Voice& voice : {std::ref(start_), std::ref(done_), std::ref(loop_)}) {
        audio_.Stop(voice);
        voice = {};
    }
    charging_ = false;
    level_ = 0;
}

void WeaponAudio::OnFire() {
    if (!charging_ || level_ == 0) return;
    Stop();
    audio_.PlayClip(kChargeRelease, MixedGroup::PLAYERSOFTFX);
}

void WeaponAudio::Step(WeaponKind kind, bool charging, int level, bool reloading, bool dead) {
    if (dead) {
        Stop();
        reloading_ = false;
        return;
    }
    if (reloading_ && !reloading) audio_.PlayClip(ClipName(HeroAudioType::RELOAD_SOUND), MixedGroup::PLAYERSOFTFX);
    reloading_ = reloading;

    const bool gun = kind == WeaponKind::GunCharge;
    if (!gun && kind != WeaponKind::MoveCharge) return;
    if (!charging) {
        if (charging_) Stop();
        return;
    }
    if (!charging_) {
        charging_ = true;
        // A charged gun winds up at once; a charged move attack once its first level is reached.
        if (gun) start_ = audio_.PlayClip(kChargeStart, MixedGroup::PLAYERSOFTFX);
    }
    // Only a rise sounds: a jump from 1 to 3 rings once.
    if (level <= level_) return;
    level_ = level;
    if (gun)
        done_ = audio_.PlayClip(kChargeDone, MixedGroup::PLAYERSOFTFX);
    else
        start_ = audio_.PlayClip(kChargeStart, MixedGroup::PLAYERSOFTFX);
    if (!loop_) loop_ = audio_.PlayClip(kChargeLoop, MixedGroup::PLAYERSOFTFX, nullptr, true);
}

}  // namespace Game
