#pragma once
// The game's audio manager on a loopback mixer, in a scene of its own, at the given volumes: what the match's
// sound reads its volumes from and plays on.

#include "client/audio/audio_manager.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "tests/client/common/placed_manager.h"

namespace GameTest {

class AudioRig {
public:
    explicit AudioRig(float volumeFx = 1, float volumeMusic = 1, int voices = 8, int sampleRate = 48000)
        : mixer({.loopback = true, .sampleRate = sampleRate, .voices = voices}),
          manager(Make(scene, mixer, volumeFx, volumeMusic)) {}

    // Puts a manager on `mixer` in `scene`, as the game does before the first access.
    static Game::AudioManager& Make(Engine::Scene& scene, Engine::Mixer& mixer, float volumeFx, float volumeMusic,
                                    Game::ClipLoader clips = {}) {
        Game::AudioManager& audio = PlaceManager<Game::AudioManager>(scene, [&](Game::AudioManager& placed) {
            placed.mixer = &mixer;
            placed.clips = std::move(clips);
        });
        audio.SetCurrentVolumeFx(volumeFx);
        audio.SetCurrentVolumeMusic(volumeMusic);
        return audio;
    }

    Engine::Mixer mixer;  // outlives the scene, whose manager plays on it
    Engine::Scene scene;
    Game::AudioManager& manager;
};

}  // namespace GameTest
