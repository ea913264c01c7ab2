/*
 * Plays a match's sounds on the mixer borrowed from the audio manager and keeps track of voices it
 * must later stop. Begin comes first; it resets the state that the other calls share. Clips are
 * loaded by name on first use and cached, and the positioned voices refer to the cached entries.
 * Positioned sounds and skill sequences move on through Update, which also fades the tune. The
 * tune follows the music volume, apart from the on/off state that governs effects.
 */
#include "client/match/audio/in_game_audio_controller.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "client/audio/audio_manager.h"
#include "platform/base/enum_names.h"

namespace Game {
namespace {

// The star pick-up varies between these clips.
constexpr std::array<const char*, 3> kCollectStar = {"COLLECT_NOMARD_STAR", "COLLECT_NOMARD_STAR_2",
                                                     "COLLECT_NOMARD_STAR_3"};

// The match's mix: each group's level, with headroom so that a busy moment (a volley, pick-ups and the
// tune at once) stays below full scale. The dead snapshot muffles all of them but the announcer, who still
// has to be understood while the hero waits to respawn.
struct GroupLevel {
    MixedGroup group;
    float gain;
};
constexpr std::array<GroupLevel, 10> kMatchLevels = {{
    {MixedGroup::INGAMEMUSIC, 0.5f},
    {MixedGroup::ALLYSTRONGFX, 0.30f},
    {MixedGroup::ENEMYSTRONGFX, 0.34f},
    {MixedGroup::PLAYERSTRONGFX, 0.36f},
    {MixedGroup::ALLYSOFTFX, 0.26f},
    {MixedGroup::ENEMYSOFTFX, 0.28f},
    {MixedGroup::PLAYERSOFTFX, 0.32f},
    {MixedGroup::VOICEOVER, 0.7f},
    {MixedGroup::GENERAL, 0.32f},
    {MixedGroup::AMBIENT, 0.40f},
}};

constexpr float kSnapshotSeconds = 0.5f;
constexpr float kDeadGain = 0.8f;
constexpr float kDeadLowpass = 0.08f;

// The announcer's group is not in the table, so neither snapshot names it. For INGAMEMUSIC the
// normal mix gives gain 0.5 with the low-pass at 1; the dead one gives 0.5 * 0.8 = 0.4 with the
// low-pass at 0.08.
Engine::MixSnapshot Snapshot(bool dead) {
    Engine::MixSnapshot snapshot;
    for (const GroupLevel& level : kMatchLevels)
        snapshot[MixedGroupName(level.group)] = dead ? Engine::GroupSettings{level.gain * kDeadGain, kDeadLowpass}
                                                     : Engine::GroupSettings{level.gain, 1.0f};
    return snapshot;
}

}  // namespace

InGameAudioController::InGameAudioController(const AudioManager& manager, ClipLoader loader) {
    Begin(manager, std::move(loader));
}

InGameAudioController::~InGameAudioController() { Silence(); }

void InGameAudioController::Begin(const AudioManager& manager, ClipLoader loader) {
    // Tested before Silence, so a refused Begin leaves the running sound as it was.
    if (!manager.mixer) throw std::logic_error("the match's sound needs the audio manager's mixer");
    // Has to run while mixer_ still names the old mixer, and before clips_ is cleared, because
    // playing_ points into that map.
    Silence();
    manager_ = &manager;
    mixer_ = manager.mixer;
    mixerLifetime_ = mixer_->Lifetime();
    loader_ = std::move(loader);
    clips_.clear();
    // The skill tables are forgotten too, so UseSkillSounds has to follow each Begin for skills to
    // be heard.
    dicSoundSingle_ = nullptr;
    dicSoundMulti_ = nullptr;
    sequences_.clear();
    volumeMusic_ = manager.CurrentVolumeMusic();
    musicGain_ = musicFade_ = musicFadeWait_ = 0;
    isOn_ = manager.CurrentVolumeFx() != 0.0f;
    offByPause_ = false;
    mixer_->BlendTo(Snapshot(false), 0.0f);
}

void InGameAudioController::Silence() {
    // The scene, and this controller in it, may outlive the mixer; its voices went with it.
    if (mixerLifetime_.expired()) mixer_ = nullptr;
    if (mixer_) {
        for (const Lent& lent : playing_) mixer_->Stop(lent.voice);
        for (Engine::Voice voice : loops_) mixer_->Stop(voice);
        mixer_->Stop(music_);
    }
    playing_.clear();
    loops_.clear();
    music_ = {};
}

// Turns a call before Begin, or one after the mixer's end, into an exception instead of a use of a
// bad pointer.
Engine::Mixer& InGameAudioController::Mix() const {
    if (!mixer_) throw std::logic_error("the match's sound has not begun on its audio controller");
    if (mixerLifetime_.expired()) throw std::logic_error("the match's sound plays on a mixer that is gone");
    return *mixer_;
}

const AudioManager& InGameAudioController::Manager() const {
    Mix();
    return *manager_;
}

// A name the loader does not know is cached as an empty entry, so the loader is asked once per
// name. Map entries do not move when others are added, so the returned pointer holds until Begin
// clears the map.
const InGameAudioController::Clip* InGameAudioController::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        std::optional<Clip> clip;
        if (std::optional<Engine::SoundData> data = loader_(name)) {
            clip = Clip{Mix().CreateSound(*data), static_cast<float>(data->Seconds())};
        }
        it = clips_.emplace(name, std::move(clip)).first;
    }
    return it->second ? &*it->second : nullptr;
}

float InGameAudioController::ClipSeconds(const std::string& clip) {
    const Clip* found = Find(clip);
    return found ? found->seconds : 0.0f;
}

void InGameAudioController::UseSkillSounds(const SkillSoundSingles& single, const SkillSoundMultis& multi) {
    dicSoundSingle_ = &single;
    dicSoundMulti_ = &multi;
}

const SkillSoundClip* InGameAudioController::GetSkillSingleAudioClip(Lockstep::SkillType skill) const {
    if (!dicSoundSingle_) return nullptr;
    auto it = dicSoundSingle_->find(skill);
    return it != dicSoundSingle_->end() ? &it->second : nullptr;
}

const std::vector<SkillSoundClip>* InGameAudioController::GetSkillMultiAudioClip(Lockstep::SkillType skill) const {
    if (!dicSoundMulti_) return nullptr;
    auto it = dicSoundMulti_->find(skill);
    return it != dicSoundMulti_->end() ? &it->second : nullptr;
}

const InGameAudioController::Clip* InGameAudioController::Adopt(const SkillSoundClip& clip) {
    auto it = clips_.find(clip.name);
    // Data from the skill tables may replace a remembered miss, but a clip already made is kept,
    // since entries of playing_ may point at it.
    if (it == clips_.end() || (!it->second && clip.data)) {
        std::optional<Clip> made;
        if (clip.data) made = Clip{Mix().CreateSound(*clip.data), static_cast<float>(clip.data->Seconds())};
        it = clips_.insert_or_assign(clip.name, std::move(made)).first;
    }
    return it->second ? &*it->second : nullptr;
}

bool InGameAudioController::PlaySkillReturnSound(Lockstep::SkillType skill, glm::vec3 point, BellongTo owner) {
    const std::string name = Base::EnumToString(skill);
    // A skill value without a name would otherwise look up the bare "_RETURN".
    if (!isOn_ || name.empty() || !Find(name + "_RETURN")) return false;
    PlayAudioAtPointBySkillType(name + "_RETURN", point, owner, true);
    return true;
}

bool InGameAudioController::PlaySkillSound(Lockstep::SkillType skill, std::function<glm::vec3()> where, BellongTo owner,
                                           float activationSeconds, std::function<bool()> lasts) {
    if (!isOn_ || !where) return false;
    if (const SkillSoundClip* single = GetSkillSingleAudioClip(skill)) {
        if (!Adopt(*single)) return false;
        // The single clip takes precedence over the multi table. True means the skill has a clip;
        // the limits in PlayAudioAtPoint may still drop this one.
        PlayAudioAtPointBySkillType(single->name, where(), owner, true);
        return true;
    }
    const std::vector<SkillSoundClip>* clips = GetSkillMultiAudioClip(skill);
    if (!clips || clips->empty()) return false;
    SkillSequence sequence{.where = std::move(where), .lasts = std::move(lasts), .owner = owner, .clips = {}};
    for (const SkillSoundClip& clip : *clips) {
        // Adopted before the lengths are read below, so that ClipSeconds finds the table's clip
        // and does not go to the loader.
        Adopt(clip);
        sequence.clips.push_back(clip.name);
    }
    // The loop gets what the start and the end leave: 5 s of activation with a 0.5 s start and a 1
    // s end gives 3.5 s. When they already fill the time it is 0.
    if (sequence.clips.size() > 1)
        sequence.loopSeconds = std::max(
            0.0f, activationSeconds - ClipSeconds(sequence.clips.back()) - ClipSeconds(sequence.clips.front()));
    sequences_.push_back(std::move(sequence));
    // The start sounds in this very frame.
    StepSequences(0.0f);
    return true;
}

void InGameAudioController::StepSequences(float seconds) {
    for (auto it = sequences_.begin(); it != sequences_.end();) {
        SkillSequence& s = *it;
        // The skill's view comes a frame after its cast; only one seen in use can be seen to end.
        if (s.lasts) {
            const bool inUse = s.lasts();
            if (!inUse && s.seenInUse) {
                if (s.loop) Mix().Stop(s.loop);
                it = sequences_.erase(it);
                continue;
            }
            s.seenInUse = s.seenInUse || inUse;
        }
        s.timePlay -= seconds;
        // More than one clip can pass in one call: a missing clip has length 0, so the next begins
        // at once. Time overrun by a long frame is not carried into the next clip.
        while (s.timePlay <= 0.0f && s.index < s.clips.size()) {
            const std::string& clip = s.clips[s.index];
            // With two clips there is no loop: the second is the end.
            if (s.index == 1 && s.clips.size() > 2) {
                // The middle clip holds while the skill lasts.
                if (const std::optional<MixedGroup> group = GetMixedGroup(s.owner, true))
                    s.loop = PlayClip(clip, *group, nullptr, true);
                s.timePlay = s.loopSeconds;
            } else {
                if (s.loop) {
                    Mix().Stop(s.loop);
                    s.loop = {};
                }
                PlayAudioAtPointBySkillType(clip, s.where(), s.owner, true);
                s.timePlay = ClipSeconds(clip);
            }
            ++s.index;
        }
        // The entry outlives the start of its last clip by that clip's length, so lasts is still
        // asked and SkillSoundsInTurn still counts it.
        if (s.index >= s.clips.size() && s.timePlay <= 0.0f) {
            if (s.loop) Mix().Stop(s.loop);
            it = sequences_.erase(it);
        } else {
            ++it;
        }
    }
}

Engine::Voice InGameAudioController::PlayAudioAtPoint(const std::string& clip, glm::vec3 point, MixedGroup group) {
    if (!isOn_) return {};
    const Clip* found = Find(clip);
    if (!found) return {};
    // With three voices of the clip already playing, ++same reaches kMaxSameClip and a fourth is
    // refused; with two, a third is let through. Clips are compared by their address in clips_,
    // one entry to a name.
    int same = 0;
    for (const Lent& lent : playing_) {
        if (lent.clip != found) continue;
        if (lent.startedThisFrame || ++same >= kMaxSameClip) return {};
    }
    Engine::Voice voice = Mix().Play(found->sound, {.group = MixedGroupName(group), .position = point});
    if (voice) playing_.push_back({voice, found->seconds, found});
    return voice;
}

Engine::Voice InGameAudioController::PlayAudioAtPointBySkillType(const std::string& clip, glm::vec3 point,
                                                                 BellongTo owner, bool isStrong) {
    std::optional<MixedGroup> group = GetMixedGroup(owner, isStrong);
    return group ? PlayAudioAtPoint(clip, point, *group) : Engine::Voice{};
}

Engine::Voice InGameAudioController::PlayWeaponAtPoint(const std::string& clip, glm::vec3 point, BellongTo owner) {
    return PlayAudioAtPointBySkillType(clip, point, owner, false);
}

Engine::Voice InGameAudioController::PlayAudioAtPointByBulletSoundType(BulletSoundType type, glm::vec3 point,
                                                                       BellongTo owner) {
    return PlayWeaponAtPoint(ClipName(type), point, owner);
}

Engine::Voice InGameAudioController::PlayAudioAtPointBySoundType(GeneralSoundType type, glm::vec3 point) {
    std::string name = ClipName(type);
    if (type == GeneralSoundType::COLLECT_NOMARD_STAR) {
        name = kCollectStar[std::uniform_int_distribution<std::size_t>(0, kCollectStar.size() - 1)(random_)];
    }
    return PlayAudioAtPoint(name, point, MixedGroup::GENERAL);
}

Engine::Voice InGameAudioController::PlayGeneralSound(GeneralSoundType type) {
    if (!isOn_) return {};
    const Clip* found = Find(ClipName(type));
    if (!found) return {};
    // Not entered in playing_, so the same-clip limit does not apply and the clip plays out by
    // itself.
    return Mix().Play(found->sound, {.group = MixedGroupName(MixedGroup::GENERAL)});
}

Engine::Voice InGameAudioController::PlayClip(const std::string& clip, MixedGroup group, float* seconds, bool loop) {
    if (!isOn_) return {};
    const Clip* found = Find(clip);
    if (!found) return {};
    // Written before the mixer is asked, so a caller timing the clip has its length even without a
    // voice.
    if (seconds) *seconds = found->seconds;
    Engine::Voice voice = Mix().Play(found->sound, {.group = MixedGroupName(group), .loop = loop, .priority = 50});
    if (loop && voice) loops_.push_back(voice);
    return voice;
}

Engine::Voice InGameAudioController::PlayMusic(const std::string& tune) {
    // Comes first so that a muted or unknown tune still ends the one before.
    StopMusic();
    if (volumeMusic_ == 0.0f) return {};
    const Clip* found = Find(tune);
    if (!found) return {};
    music_ = Mix().Play(
        found->sound,
        {.group = MixedGroupName(MixedGroup::INGAMEMUSIC), .gain = volumeMusic_, .loop = true, .priority = 100});
    musicGain_ = volumeMusic_;
    return music_;
}

void InGameAudioController::StopMusic() {
    Mix().Stop(music_);
    music_ = {};
    musicFade_ = 0;
}

void InGameAudioController::FadeOutMusic(float speed) {
    if (!music_ || speed <= 0) return;
    musicFade_ = speed;
    // Zero makes the first fade step fall on the next Update.
    musicFadeWait_ = 0;
}

void InGameAudioController::ChangeToDeadMixer() { Mix().BlendTo(Snapshot(true), kSnapshotSeconds); }

void InGameAudioController::ChangeToNormalMixer() { Mix().BlendTo(Snapshot(false), kSnapshotSeconds); }

void InGameAudioController::TurnOffSound() {
    // The early return keeps offByPause_ false when the match began silent, so TurnOnSound cannot
    // open it. Sequences are dropped, not paused: a skill in use stays silent after the sound
    // returns. The tune plays on.
    if (!isOn_) return;
    for (const Lent& lent : playing_) Mix().Stop(lent.voice);
    playing_.clear();
    for (Engine::Voice voice : loops_) Mix().Stop(voice);
    loops_.clear();
    sequences_.clear();
    isOn_ = false;
    offByPause_ = true;
}

void InGameAudioController::TurnOnSound() {
    if (!offByPause_) return;
    isOn_ = true;
    offByPause_ = false;
}

void InGameAudioController::SetListener(glm::vec3 position) { Mix().SetListener(position); }

void InGameAudioController::Update(float seconds) {
    // The tune fades whether or not the effects are heard.
    if (musicFade_ > 0 && music_ && (musicFadeWait_ -= seconds) <= 0) {
        // With 0.02 s frames and a speed of 5, one step takes 0.1 off, say from 1.0 to 0.9, and
        // the next follows about 0.1 s later.
        musicFadeWait_ = kMusicFadeStep;
        musicGain_ -= seconds * musicFade_;
        if (musicGain_ > 0)
            Mix().SetGain(music_, musicGain_);
        else
            StopMusic();
    }
    if (!isOn_) return;
    StepSequences(seconds);
    // Clearing the mark here lets the clip start again: the once-a-frame rule runs from one Update
    // to the next.
    for (Lent& lent : playing_) lent.timePlay -= seconds, lent.startedThisFrame = false;
    auto done = std::remove_if(playing_.begin(), playing_.end(), [this](const Lent& lent) {
        if (lent.timePlay > 0) return false;
        Mix().Stop(lent.voice);
        return true;
    });
    playing_.erase(done, playing_.end());
}

}  // namespace Game
