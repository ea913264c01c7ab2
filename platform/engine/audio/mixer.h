// The sound mixer: a fixed set of voices over OpenAL, grouped by name (music, sfx,
// voice...) with a gain and a low-pass each, and a "master" group over them all, and snapshots that blend the groups to
// new settings over time (a muffled mix under a menu, say). With no sound device the
// mixer runs silently and time still passes; a loopback mixer hands its mix to the
// caller, which is how tests listen.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/audio/sound_data.h"

namespace Engine {

class Sound;

struct PlayOptions {
    std::string group{"sfx"};
    float gain = 1.0f;
    float pitch = 1.0f;                   // above zero; 0.25 .. 4 is what the mixer holds to
    float pan = 0.0f;                     // -1 left .. 1 right, for sounds without a position
    std::optional<glm::vec3> position{};  // in the world, heard from the listener
    bool loop = false;
    int priority = 0;  // when every voice is busy, a sound takes the voice of a lower or equal one
};

struct GroupSettings {
    float gain = 1.0f;
    float lowpass = 1.0f;  // gain of the high frequencies, 1 open .. 0 muffled
};

using MixSnapshot = std::map<std::string, GroupSettings>;

// A playing sound, or none. Stale handles (their sound ended or was stolen) are ignored.
struct Voice {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 is never a live voice
    explicit operator bool() const { return generation != 0; }
};

struct MixerOptions {
    bool loopback = false;  // render the mix on request instead of to a device
    bool silent = false;    // use no device even when there is one (headless runs): nothing is heard
    int sampleRate = 48000;
    int voices = 32;
    float referenceDistance = 6.0f;  // world units at which a positioned sound is at full gain
    float maxDistance = 40.0f;
};

class Mixer {
public:
    explicit Mixer(const MixerOptions& options = {});
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // True without a sound device: everything works, nothing is heard.
    bool Silent() const;
    // Expires when the mixer is destroyed: what keeps voices of a mixer that may go first watches this.
    std::weak_ptr<const void> Lifetime() const;

    std::shared_ptr<Sound> CreateSound(const SoundData& data);

    // An empty Voice when every voice is busy with a higher priority. Throws AudioError for
    // a missing sound, a pitch not above zero or a negative gain.
    Voice Play(const std::shared_ptr<Sound>& sound, const PlayOptions& options = {});
    void Stop(Voice voice);
    void Pause(Voice voice);
    void Resume(Voice voice);
    bool IsPlaying(Voice voice) const;  // paused counts as playing
    void SetGain(Voice voice, float gain);
    void SetPitch(Voice voice, float pitch);
    void SetPosition(Voice voice, glm::vec3 position);

    void SetGroup(const std::string& group, const GroupSettings& settings);
    GroupSettings Group(const std::string& group) const;
    // Groups named in the snapshot move to it over `seconds`; the others stay.
    void BlendTo(const MixSnapshot& snapshot, float seconds);
    void SetListener(glm::vec3 position);

    // Once a frame: advances blends and frees the voices of finished sounds.
    void Update(float seconds);

    // A loopback mixer only: the next `frames` of the mix, stereo interleaved.
    std::vector<float> Render(int frames);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
