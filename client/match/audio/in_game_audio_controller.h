// The sound of a match: sounds at a point of the world on the mixer group of their owner (the local
// player, an ally or an enemy), general sounds, the map's tune, and the muffled mix while the local hero
// is dead. Clips are found by the names of the sound tables; a name without a clip plays nothing. With the
// audio manager's effects volume at 0 when the match starts, no match sound plays for the whole match.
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

#include "client/bundles/loaders/skill_sound_loader.h"
#include "client/data/config/sound_types.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/audio/sound_data.h"
#include "platform/engine/scene/component.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Game {

class AudioManager;

// A part of the match's controller, silent until the match's sound begins on it.
class InGameAudioController : public Engine::Component {
public:
    InGameAudioController() = default;
    // Begun at once, for a sound of its own.
    InGameAudioController(const AudioManager& manager, ClipLoader loader);
    ~InGameAudioController() override;
    InGameAudioController(const InGameAudioController&) = delete;
    InGameAudioController& operator=(const InGameAudioController&) = delete;

    // Plays on the audio manager's mixer from now on, from a clean start (what played before stops); on when
    // its effects volume is not 0 now, and the map's tune silent when its music volume is 0. Throws
    // std::logic_error when the manager has no mixer. Every other call but Silence needs it done first.
    void Begin(const AudioManager& manager, ClipLoader loader);
    // Stops every sound it plays: the match's sound is over.
    void Silence();

    bool IsOn() const { return isOn_; }
    const AudioManager& Manager() const;

    // A sound at a point of the world on a group; lent a voice for exactly the clip's length. A clip starts at
    // most once a frame and plays at most kMaxSameClip times at once, so that a volley does not pile up
    // into clipping.
    static constexpr int kMaxSameClip = 3;

    Engine::Voice PlayAudioAtPoint(const std::string& clip, glm::vec3 point, MixedGroup group);
    Engine::Voice PlayAudioAtPointBySkillType(const std::string& clip, glm::vec3 point, BellongTo owner, bool isStrong);
    // A weapon's fire or a bullet's sound: the owner's soft group.
    Engine::Voice PlayWeaponAtPoint(const std::string& clip, glm::vec3 point, BellongTo owner);
    Engine::Voice PlayAudioAtPointByBulletSoundType(BulletSoundType type, glm::vec3 point, BellongTo owner);
    Engine::Voice PlayAudioAtPointBySoundType(GeneralSoundType type, glm::vec3 point);
    // Not positioned: the local player's own hits and kills, level-ups and such.
    Engine::Voice PlayGeneralSound(GeneralSoundType type);
    // A clip by name on a group, not positioned (announcer lines, the hero's voice, the result's sting);
    // `seconds` receives the clip's length. Nothing while off or without the clip. A looping clip plays until
    // stopped (or the sound is turned off).
    Engine::Voice PlayClip(const std::string& clip, MixedGroup group, float* seconds = nullptr, bool loop = false);
    bool HasClip(const std::string& clip) { return Find(clip) != nullptr; }
    // The clip's length in seconds; 0 without it.
    float ClipSeconds(const std::string& clip);

    // The skills' sounds: the two tables of the skill sound loader, which the match's loading fills for every
    // skill of its heroes, so that no clip is read mid-fight. They are kept, not copied: a skill taken later is
    // found too. A skill has one clip played as it is cast, or clips in play order: a start, a loop held while
    // the skill lasts, and an end. Without tables no skill is heard.
    void UseSkillSounds(const SkillSoundSingles& single, const SkillSoundMultis& multi);
    // Null for a skill without sounds, or without that kind.
    const SkillSoundClip* GetSkillSingleAudioClip(Lockstep::SkillType skill) const;
    const std::vector<SkillSoundClip>* GetSkillMultiAudioClip(Lockstep::SkillType skill) const;
    // A skill was cast: its one clip where `where` says the caster stands, or its clips in turn there: the
    // start, the loop while the skill lasts (its activation time less the start and the end) and the end,
    // played on by Update. False when the skill has no sound. `lasts`, when given, tells whether the skill is
    // still in use: once it has said yes, a no stops the loop at once and the sequence with it (a beam cut short
    // by its caster's death falls silent instead of humming on).
    bool PlaySkillSound(Lockstep::SkillType skill, std::function<glm::vec3()> where, BellongTo owner,
                        float activationSeconds, std::function<bool()> lasts = nullptr);
    std::size_t SkillSoundsInTurn() const { return sequences_.size(); }
    // A skill in use turned back by its caster (the ghost fade's return): the clip named as the skill type
    // with "_RETURN" after it, once, at `point`. False when the skill has none, or while off.
    bool PlaySkillReturnSound(Lockstep::SkillType skill, glm::vec3 point, BellongTo owner);
    void Stop(Engine::Voice voice) { Mix().Stop(voice); }

    // The map's tune, looped on INGAMEMUSIC; nothing when the music setting is off or the map has none.
    Engine::Voice PlayMusic(const std::string& tune);
    void StopMusic();
    // The match is over: the tune fades, losing a frame's time times `speed` every tenth of a second, and stops.
    void FadeOutMusic(float speed);
    static constexpr float kMusicFadeStep = 0.1f;
    // The tune's gain now; 0 once it has stopped or when none plays.
    float MusicGain() const { return music_ ? musicGain_ : 0.0f; }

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
    struct SkillSequence {
        std::function<glm::vec3()> where;
        std::function<bool()> lasts;
        bool seenInUse = false;
        BellongTo owner = BellongTo::ENEMY;
        std::vector<std::string> clips;
        std::size_t index = 0;
        float timePlay = 0.0f;
        float loopSeconds = 0.0f;
        Engine::Voice loop{};
    };
    const Clip* Find(const std::string& name);
    // A skill's clip, made playable under its name; null when the loader found none.
    const Clip* Adopt(const SkillSoundClip& clip);
    void StepSequences(float seconds);
    // The mixer it plays on; throws std::logic_error before Begin.
    Engine::Mixer& Mix() const;

    const AudioManager* manager_ = nullptr;
    Engine::Mixer* mixer_ = nullptr;
    std::weak_ptr<const void> mixerLifetime_;
    ClipLoader loader_;
    std::map<std::string, std::optional<Clip>> clips_;
    const SkillSoundSingles* dicSoundSingle_ = nullptr;
    const SkillSoundMultis* dicSoundMulti_ = nullptr;
    std::vector<SkillSequence> sequences_;
    std::vector<Lent> playing_;
    std::vector<Engine::Voice> loops_;  // stopped with the match's sound; stale ones are ignored
    Engine::Voice music_{};
    std::mt19937 random_{std::random_device{}()};
    float volumeMusic_ = 1;
    float musicGain_ = 0;
    float musicFade_ = 0;      // the fade's speed while the tune fades, else 0
    float musicFadeWait_ = 0;  // seconds to its next step
    bool isOn_ = false;
    bool offByPause_ = false;
};

}  // namespace Game
