// The sound of a match: sounds at a point of the world on the mixer group of their owner (the local
// player, an ally or an enemy), general sounds, the map's tune, and the muffled mix while the local hero
// is dead. Clips are found by the names of the sound tables; a name without a clip plays nothing. With the
// effects volume at 0 when the match starts, no match sound plays for the whole match.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/base/enum_names.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/audio/sound_data.h"

namespace Engine {
class Bundles;
}

namespace Game {

// The mixer's groups under "master", by these names.
enum class MixedGroup : uint8_t {
    INGAMEMUSIC = 0,
    ALLYSTRONGFX = 1,
    ENEMYSTRONGFX = 2,
    PLAYERSTRONGFX = 3,
    ALLYSOFTFX = 4,
    ENEMYSOFTFX = 5,
    PLAYERSOFTFX = 6,
    ANNOUCER = 7,
    VOICEOVER = 8,
    GENERAL = 9,
    AMBIENT = 10,
    MUSIC = 11,
    GUIMUSIC = 12,
    SOUNDEFFECT = 13,
    GUISFX = 14,
    STRONGFX = 15,
    SOFTFX = 16,
};
const char* MixedGroupName(MixedGroup group);

enum class AudioSnapshot : uint8_t { NORMAL = 0, LOWPASS = 1, DUCKSOUND = 2 };

enum class GeneralSoundType : uint8_t {
    NONE = 0,
    AUTO_HEAL = 1,
    CANT_SHOT = 2,
    CANT_USE = 3,
    COLLECT_HP = 4,
    COLLECT_NOMARD_STAR = 5,
    COLLECT_SUPPER_STAR = 6,
    EXPLOSE_BIG = 7,
    EXPLORE_HIT_GROUND = 8,
    FURY_READY = 9,
    HIT_TARGET = 10,
    KILL_TARGET = 11,
    LEVEL_UP = 12,
    PLYING_SHIP = 13,
    SUPPER_STAR_FALL_FIRST_TIME = 14,
    SUPPER_FALL = 15,
    UPGRADE_MORE = 16,
    COLLECT_EXP = 17,
};
BOOST_DESCRIBE_ENUM(GeneralSoundType, NONE, AUTO_HEAL, CANT_SHOT, CANT_USE, COLLECT_HP, COLLECT_NOMARD_STAR,
                    COLLECT_SUPPER_STAR, EXPLOSE_BIG, EXPLORE_HIT_GROUND, FURY_READY, HIT_TARGET, KILL_TARGET, LEVEL_UP,
                    PLYING_SHIP, SUPPER_STAR_FALL_FIRST_TIME, SUPPER_FALL, UPGRADE_MORE, COLLECT_EXP)
// The clip name of a general sound; empty for NONE or a value outside the table.
std::string GeneralSoundName(GeneralSoundType type);

// The clip a sound enumeration names: the value's own name; empty for NONE (no sound) and for a value the
// enumeration does not list.
template <class E>
std::string ClipName(E value) {
    const std::optional<std::string_view> name = Base::EnumName(value);
    return name && *name != "NONE" ? std::string(*name) : std::string();
}

// Whose sound it is, seen from the local player (same values as the views' owner class).
enum class SoundOwner : uint8_t { PLAYER = 0, ENEMY = 1, ALLY = 2 };

// The group of an owner's strong (skills) or soft (weapon, bullets) sounds; nullopt for an unknown owner.
std::optional<MixedGroup> GetMixedGroup(SoundOwner owner, bool isStrong);

// Loads a clip by its table name; nullopt when there is none.
using ClipLoader = std::function<std::optional<Engine::SoundData>(const std::string& name)>;
// Looks a name up in the built sounds and tunes of the bundles ("sounds/<folder>/<name>.wav",
// "music/<name>.wav"). A clip that is there but cannot be read is an Engine::AudioError naming it.
ClipLoader BundleClipLoader(const Engine::Bundles& bundles);

class InGameAudioController {
public:
    // `volumeFx` and `volumeMusic` are the player's settings (0 or 1) when the match starts.
    InGameAudioController(Engine::Mixer& mixer, ClipLoader loader, float volumeFx, float volumeMusic);
    ~InGameAudioController();
    InGameAudioController(const InGameAudioController&) = delete;
    InGameAudioController& operator=(const InGameAudioController&) = delete;

    bool IsOn() const { return isOn_; }

    // A sound at a point of the world on a group; lent a voice for exactly the clip's length. A clip starts at
    // most once a frame and plays at most kMaxSameClip times at once, so that a volley does not pile up
    // into clipping.
    static constexpr int kMaxSameClip = 3;

    Engine::Voice PlayAudioAtPoint(const std::string& clip, glm::vec3 point, MixedGroup group);
    Engine::Voice PlayAudioAtPointBySkillType(const std::string& clip, glm::vec3 point, SoundOwner owner,
                                              bool isStrong);
    // A weapon's fire or a bullet's sound: the owner's soft group.
    Engine::Voice PlayWeaponAtPoint(const std::string& clip, glm::vec3 point, SoundOwner owner);
    Engine::Voice PlayAudioAtPointBySoundType(GeneralSoundType type, glm::vec3 point);
    // Not positioned: the local player's own hits and kills, level-ups and such.
    Engine::Voice PlayGeneralSound(GeneralSoundType type);
    // A clip by name on a group, not positioned (announcer lines, the hero's voice, the result's sting);
    // `seconds` receives the clip's length. Nothing while off or without the clip.
    Engine::Voice PlayClip(const std::string& clip, MixedGroup group, float* seconds = nullptr);
    bool HasClip(const std::string& clip) { return Find(clip) != nullptr; }
    void Stop(Engine::Voice voice) { mixer_.Stop(voice); }

    // The map's tune, looped on INGAMEMUSIC; nothing when the music setting is off or the map has none.
    Engine::Voice PlayMusic(const std::string& tune);
    void StopMusic();

    // The local hero died: the mix is muffled over 0.5 s; it respawned: open again over 0.5 s.
    void ChangeToDeadMixer();
    void ChangeToNormalMixer();

    // The idle warning silences the match and gives it back; TurnOnSound acts only after TurnOffSound.
    void TurnOffSound();
    void TurnOnSound();

    void SetListener(glm::vec3 position);
    // Once a frame: positioned sounds whose time is up give their voice back.
    void Update(float seconds);
    std::size_t PlayingAtPoint() const { return playing_.size(); }

private:
    struct Clip {
        std::shared_ptr<Engine::Sound> sound;
        float seconds = 0;
    };
    struct Lent {
        Engine::Voice voice;
        float timePlay = 0;
        const Clip* clip = nullptr;
        bool startedThisFrame = true;
    };
    const Clip* Find(const std::string& name);

    Engine::Mixer& mixer_;
    ClipLoader loader_;
    std::map<std::string, std::optional<Clip>> clips_;
    std::vector<Lent> playing_;
    Engine::Voice music_{};
    std::mt19937 random_{std::random_device{}()};
    float volumeMusic_ = 1;
    bool isOn_ = false;
    bool offByPause_ = false;
};

}  // namespace Game
