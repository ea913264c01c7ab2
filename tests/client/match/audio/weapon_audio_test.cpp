// The local hero's weapon as heard through a loopback mixer: a charged gun winds up, rings at its levels and hums
// while held, goes off with a bang when let go at a level and falls silent when the charge is dropped; a charged
// move attack is silent until its first level; an emptied magazine clicks once it has a shot again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "client/match/audio/weapon_audio.h"
#include "tests/client/match/audio/audio_rig.h"

namespace Game {
namespace {

constexpr int kRate = 48000;

std::vector<std::string> asked;

// Every clip a short tone; the hum a looping one.
std::optional<Engine::SoundData> Clips(const std::string& name) {
    asked.push_back(name);
    const float seconds = name == WeaponAudio::kChargeLoop ? 0.5f : 0.2f;
    Engine::SoundData data{.sampleRate = kRate, .channels = 1};
    for (int i = 0; i < static_cast<int>(seconds * kRate); ++i)
        data.samples.push_back(static_cast<std::int16_t>(8000 * std::sin(0.07 * i)));
    return data;
}

class WeaponAudioTest : public ::testing::Test {
protected:
    WeaponAudioTest() { asked.clear(); }
    double Listen(double seconds) {
        const std::vector<float> mix = rig.mixer.Render(static_cast<int>(seconds * kRate));
        double sum = 0;
        for (float s : mix) sum += double(s) * s;
        return std::sqrt(sum / static_cast<double>(mix.size()));
    }
    // Lets what plays end, the hum aside.
    void Settle() { Listen(0.4); }

    GameTest::AudioRig rig{1, 1, 8, kRate};
    InGameAudioController audio{rig.manager, Clips};
    WeaponAudio weapon{audio};
};

TEST_F(WeaponAudioTest, AChargedGunWindsUpRingsHumsAndGoesOffWhenLetGo) {
    weapon.Step(WeaponKind::GunCharge, true, 0, false, false);
    EXPECT_EQ(asked, std::vector<std::string>{WeaponAudio::kChargeStart});
    EXPECT_GT(Listen(0.1), 0.01) << "winding up";
    Settle();
    EXPECT_LT(Listen(0.1), 1e-4) << "no hum before the first level";

    weapon.Step(WeaponKind::GunCharge, true, 1, false, false);
    weapon.Step(WeaponKind::GunCharge, true, 1, false, false);
    EXPECT_EQ(asked, (std::vector<std::string>{WeaponAudio::kChargeStart, WeaponAudio::kChargeDone,
                                               WeaponAudio::kChargeLoop}));
    Settle();
    Listen(1.0);
    EXPECT_GT(Listen(0.1), 0.01) << "the hum holds as long as the charge";

    weapon.OnFire();
    EXPECT_EQ(asked.back(), WeaponAudio::kChargeRelease);
    EXPECT_FALSE(weapon.Charging());
    Settle();
    EXPECT_LT(Listen(0.1), 1e-4) << "the hum ends with the shot";
}

TEST_F(WeaponAudioTest, ADroppedChargeFallsSilentAndAnUnchargedShotMakesNoBang) {
    weapon.Step(WeaponKind::GunCharge, true, 0, false, false);
    weapon.Step(WeaponKind::GunCharge, true, 2, false, false);
    weapon.Step(WeaponKind::GunCharge, false, 0, false, false);
    Listen(0.05);
    EXPECT_LT(Listen(0.1), 1e-4);
    EXPECT_FALSE(weapon.Charging());

    // Let go before the first level: the shot is heard as any other, no bang.
    asked.clear();
    weapon.Step(WeaponKind::GunCharge, true, 0, false, false);
    weapon.OnFire();
    EXPECT_TRUE(std::find(asked.begin(), asked.end(), WeaponAudio::kChargeRelease) == asked.end());

    // Death cuts a held charge.
    weapon.Step(WeaponKind::GunCharge, true, 1, false, false);
    weapon.Step(WeaponKind::GunCharge, true, 1, false, true);
    Listen(0.05);
    EXPECT_LT(Listen(0.1), 1e-4);
}

TEST_F(WeaponAudioTest, AMoveChargeWaitsForItsLevelAndOtherWeaponsAreNotCharged) {
    weapon.Step(WeaponKind::Gun, true, 1, false, false);
    weapon.Step(WeaponKind::Combo, true, 1, false, false);
    EXPECT_TRUE(asked.empty());
    weapon.Step(WeaponKind::MoveCharge, true, 0, false, false);
    EXPECT_TRUE(asked.empty()) << "silent until the first level";
    weapon.Step(WeaponKind::MoveCharge, true, 1, false, false);
    EXPECT_EQ(asked, (std::vector<std::string>{WeaponAudio::kChargeStart, WeaponAudio::kChargeLoop}));
}

TEST_F(WeaponAudioTest, AnEmptiedMagazineClicksWhenItHasAShotAgain) {
    weapon.Step(WeaponKind::Gun, false, 0, true, false);
    EXPECT_TRUE(asked.empty());
    weapon.Step(WeaponKind::Gun, false, 0, false, false);
    EXPECT_EQ(asked, std::vector<std::string>{"RELOAD_SOUND"});
    EXPECT_GT(Listen(0.1), 0.01);
    // A hero that died empty does not click as it respawns full.
    asked.clear();
    weapon.Step(WeaponKind::Gun, false, 0, true, false);
    weapon.Step(WeaponKind::Gun, false, 0, true, true);
    weapon.Step(WeaponKind::Gun, false, 0, false, false);
    EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace Game
