// The game's one audio manager for the whole run: the menus' music (faded from one tune to the next, and the
// battle preparation's intro that turns into its loop), the menus' effect sounds on two channels, the menus'
// announcer, a hero's call as it is chosen, the loop under the battle's result, and the mix moved between its
// snapshots (muffled under a popup, ducked under a result's sting) after a delay. It holds the effects and music
// volumes, which follow the player's sound and music settings; every sound of a match reads them as it starts.
//
// The game puts it in the scene with its mixer, clips and the user status before the first access; one made by
// the first access alone has no mixer, says so in the log and plays nothing. Menu sounds play only once the
// game's screens are up (IsGameInit); the volumes and the music do not wait for that.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/common/mono_singleton.h"
#include "client/data/config/sound_types.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/tween/tween.h"

namespace Game {

class UserStatusDataManager;

// The clip tables of the menus: which clip each sound value plays.
struct AudioConfig {
    std::vector<MenuSFX> audioConfig;
    std::vector<MenuMusic> musicConfig;
    std::vector<AudioHeroSelectedOnce> heroesSelected;
    std::vector<MenuAnnouncer> listMenuAnnounVoice;
    std::vector<LamaSound> listLamaSounds;
    std::vector<HeroVoice> heroVoiceConfig;

    // The game's tables: every value plays the clip of its own name, and a hero's voice line is its call.
    static AudioConfig ByName();
};

// A loaded clip.
struct AudioClip {
    std::string name;
    std::shared_ptr<Engine::Sound> sound;
    float seconds = 0;
};

// A channel of the manager: one sound at a time on one mixer group, at the channel's volume.
struct AudioChannel {
    MixedGroup group = MixedGroup::GUISFX;
    float volume = 1;
    Engine::Voice voice{};
    const AudioClip* clip = nullptr;
};

class AudioManager : public Engine::Component, public MonoSingleton<AudioManager> {
public:
    static constexpr const char* kSingletonName = "AudioManager";
    static constexpr float MAX_VOLUME_PERCENT = 0.8f;
    static constexpr int MAX_SOURCE_FX = 2;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kDuckSeconds = 0.3f;
    static constexpr int kMusicPriority = 128;
    // A battle won by more than this is a glorious win.
    static constexpr int kGloryMargin = 5;

    // Set by the game before the first access.
    Engine::Mixer* mixer = nullptr;
    ClipLoader clips;
    AudioConfig audioConfig = AudioConfig::ByName();
    UserStatusDataManager* userStatus = nullptr;  // the sound and music settings; both on without it
    std::function<bool()> isBattlePreparation;    // the screen of the moment prepares a battle

    // The mixer's snapshots of the menus, by their names.
    static Engine::MixSnapshot SnapshotOf(AudioSnapshot snapshot);

    float CurrentVolumeFx() const { return currentVolumeFx; }
    void SetCurrentVolumeFx(float volume);
    float CurrentVolumeMusic() const { return currentVolumeMusic; }
    void SetCurrentVolumeMusic(float volume);
    void SetVolumeSound(float volume) { SetCurrentVolumeFx(volume * MAX_VOLUME_PERCENT); }
    void SetVolumeMusic(float volume) { SetCurrentVolumeMusic(volume * MAX_VOLUME_PERCENT); }

    bool IsGameInit() const { return isGameInit; }
    void SetGameInit(bool init) { isGameInit = init; }
    MenuMusicType CurrentMusicType() const { return currentMusicType; }
    const AudioChannel& MusicSource() const { return musicSource; }

    // Starts a tune unless it is the one playing or has no clip (then 0). With a fade the tune playing fades out
    // over a second first; the seconds until the new tune ends.
    float PlayMusic(MenuMusicType type, bool hasFade, bool isLooped);
    // A clip on the music channel at the music volume; nothing for none.
    void PlayMusic(const AudioClip* clip, float pitch, float pan, int priority, bool isLooped);
    // The battle preparation's intro; its loop follows while a battle is being prepared.
    float PlayPartyMusic();
    void PauseMusic();
    // Cuts what the manager has under way: a tune fading in (the one playing stays, at the music volume) and the
    // preparation's loop waiting on its intro. A pending change of the mix still comes, so a ducked mix comes back.
    void StopAllRoutines();

    // Menu sounds: the clip's length, 0 when none played.
    float PlayFX(MenuSfxType type);
    // On the first effect channel when it is free, else on the second, cutting what plays there.
    float PlayFX(const AudioClip& clip);
    float PlayLamaSound(LamaSoundType type);
    float PlayVoiceFX(Lockstep::HeroType hero);
    void PlayHeroSelected(SFXHeroSelectedType type);
    void StopAllHeroVoice();
    float PlayAnnouncement(AnnouncerType type);
    void StopAllAnnoucements();
    float PlayBattleEndLoopSFX(MenuSfxType type);
    void StopBattleEndLoopSFX();
    // The sting of a battle's result (-1 lost, 0 drawn, 1 won) over a ducked mix, which comes back once it is over.
    void PlayBattleEndOpening(int result, int scoreDifference);
    void PlaySpecialEventOpening();
    void PlaySpecialEventEnding();
    // One pending change of the mix at a time: a new one replaces it.
    void TransitAudioSnapshot(AudioSnapshot snapshot, float delay, float transitionTime);
    void PlayChangeCustomArenaSound(int arena);
    void StopPlayingFX();
    bool IsPlayingFX() const;

    const AudioClip* GetAudioClip(MenuSfxType type) const;
    const AudioClip* GetLamaSound(LamaSoundType type) const;
    const AudioClip* GetAnnounClip(AnnouncerType type) const;
    const std::vector<AudioChannel>& EffectChannels() const { return arraySourceFx; }
    bool IsPlaying(const AudioChannel& channel) const;
    std::optional<AudioSnapshot> PendingSnapshot() const {
        return isWaitingForSnapshotTransition ? std::optional(currentAudioSnapshot) : std::nullopt;
    }

protected:
    void Initialize() override;
    void OnCreated() override { Register(*this); }
    void OnUpdate() override;
    // The mixer moves on once a frame, after everything has played what it plays this frame.
    void OnLateUpdate() override;
    void OnDestroyed() override;

private:
    template <class E>
    using ClipMap = std::map<E, AudioClip>;
    template <class E>
    static const AudioClip* Lookup(const ClipMap<E>& map, E type);
    template <class E>
    void Fill(ClipMap<E>& map, const std::vector<SoundByType<E>>& list);
    std::optional<AudioClip> Load(const std::string& name);
    float Play(AudioChannel& channel, const AudioClip* clip, bool loop = false, float pan = 0, int priority = 0);
    void Stop(AudioChannel& channel);
    void SetVolume(AudioChannel& channel, float volume);
    float DuckUnder(MenuSfxType sting);
    void StartMusic(MenuMusicType type, const AudioClip* clip, bool isLooped);

    std::vector<AudioChannel> arraySourceFx;
    float currentVolumeFx = 1;
    float currentVolumeMusic = 1;
    AudioChannel musicSource{.group = MixedGroup::GUIMUSIC};
    AudioChannel heroSelectedSource{.group = MixedGroup::GUISFX};
    AudioChannel annouSource{.group = MixedGroup::ANNOUCER};
    AudioChannel battleEndLoopSource{.group = MixedGroup::GUISFX};
    MenuMusicType currentMusicType = MenuMusicType::none;  // the tune asked for last, perhaps still fading in
    MenuMusicType playingMusicType = MenuMusicType::none;  // the tune on the music channel
    ClipMap<MenuSfxType> dictionaryAudio;
    ClipMap<SFXHeroSelectedType> dictionaryHeroSelected;
    ClipMap<MenuMusicType> dictionaryMusic;
    ClipMap<Lockstep::HeroType> dictionaryHeroVoice;
    ClipMap<AnnouncerType> dictionaryAnnounVoice;
    ClipMap<LamaSoundType> dictionaryLamaSounds;
    bool isGameInit = false;
    std::map<AudioSnapshot, Engine::MixSnapshot> audioMixerSnapshotDict;
    std::map<MixedGroup, std::string> audioMixerGroupDict;
    bool isPlayingMusicIntro = false;
    float musicIntroPlayedTime = 0, musicIntroClipLength = 0;
    bool isWaitingForSnapshotTransition = false;
    float snapshotTransitionWaitedTime = 0, snapshotTransitionDelay = 0, snapshotTransitionTime = 0;
    AudioSnapshot currentAudioSnapshot = AudioSnapshot::NORMAL;
    std::optional<Engine::Tween> fade_;
};

// The menus' own audio manager of old, kept for its tables: it maps its groups and clips and chooses one of the two
// home tunes, but plays nothing.
class MenuAudioManager : public Engine::Component, public MonoSingleton<MenuAudioManager> {
public:
    static constexpr const char* kSingletonName = "MenuAudioManager";

    std::vector<MenuMusic> listMenuMusic;
    std::vector<MenuSFX> listMenuSfx;

    void PlayHomeMusic() {}
    const std::map<MenuMusicType, std::string>& Music() const { return music_; }
    const std::map<MixedGroup, std::string>& Groups() const { return groups_; }

protected:
    void Initialize() override;
    void OnCreated() override { Register(*this); }

private:
    MenuMusicType randomHomeMusic = MenuMusicType::snd_music_gui_1;
    std::map<MenuMusicType, std::string> music_;
    std::map<MenuSfxType, std::string> sfx_;
    std::map<MixedGroup, std::string> groups_;
};

}  // namespace Game
