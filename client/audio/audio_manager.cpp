/*
 * Loads the menus' clips into maps by type, plays them on a few channels and blends the mixer
 * between snapshots. Initialize sets the volumes and fills the maps; the play methods look a clip
 * up and pass it to Play, which starts a voice on one channel. OnUpdate runs two timers, one from
 * the party intro to its loop and one for a delayed snapshot, and OnLateUpdate advances the mixer.
 * Effects, announcements and hero sounds stay silent while isGameInit is false, as Initialize
 * leaves it.
 */
#include "client/audio/audio_manager.h"

#include <array>
#include <random>
#include <stdexcept>

#include "client/data/save/user_status.h"
#include "platform/base/log.h"
#include "platform/engine/time/time.h"
#include "platform/engine/tween/tweens.h"

namespace Game {
namespace {

// The menus' mix. The map's tune of a match is ducked with the menus' music under a result's sting; its level
// matches the match's own.
constexpr float kMusicGain = 0.5f;
constexpr float kSfxGain = 0.6f;
constexpr float kDuckedMusic = 0.15f;
// The second number of a music group's pair under LOWPASS; the other snapshots use 1 there.
constexpr float kMuffled = 0.12f;

// The arenas of a custom battle, from 1.
constexpr std::array<MenuSfxType, 9> kArenaSounds = {
    MenuSfxType::snd_gui_minimap_mayan,      MenuSfxType::snd_gui_minimap_wildwest,
    MenuSfxType::snd_gui_minimap_castlemaze, MenuSfxType::snd_gui_minimap_neoncity,
    MenuSfxType::snd_gui_minimap_underwater, MenuSfxType::snd_gui_minimap_astrospace,
    MenuSfxType::snd_gui_minimap_flowerland, MenuSfxType::snd_gui_minimap_plasticcity,
    MenuSfxType::snd_gui_minimap_gamecenter};

}  // namespace

AudioConfig AudioConfig::ByName() {
    AudioConfig config{.audioConfig = SoundsByName<MenuSfxType>(),
                       .musicConfig = SoundsByName<MenuMusicType>(),
                       .heroesSelected = SoundsByName<SFXHeroSelectedType>(),
                       .listMenuAnnounVoice = SoundsByName<AnnouncerType>(),
                       .listLamaSounds = SoundsByName<LamaSoundType>(),
                       .heroVoiceConfig = {}};
    // A hero's voice is the clip named for its hero-selected type. The cast relies on hero types
    // running from 0 to kHeroTypeCount - 1.
    for (int hero = 0; hero < Lockstep::kHeroTypeCount; ++hero) {
        const auto type = static_cast<Lockstep::HeroType>(hero);
        config.heroVoiceConfig.push_back({type, ClipName(HeroSelectedOf(type))});
    }
    return config;
}

// Each snapshot sets the same three groups, so a blend leaves none of them at the previous
// snapshot's level: from DUCKSOUND to NORMAL both musics rise from 0.15 to 0.5. The effects keep
// 0.6 throughout, which lets a sting stand out over ducked music.
Engine::MixSnapshot AudioManager::SnapshotOf(AudioSnapshot snapshot) {
    const std::string music = MixedGroupName(MixedGroup::GUIMUSIC),
                      matchMusic = MixedGroupName(MixedGroup::INGAMEMUSIC), sfx = MixedGroupName(MixedGroup::GUISFX);
    switch (snapshot) {
        case AudioSnapshot::NORMAL:
            return {{music, {kMusicGain, 1}}, {matchMusic, {kMusicGain, 1}}, {sfx, {kSfxGain, 1}}};
        case AudioSnapshot::LOWPASS:
            return {{music, {kMusicGain, kMuffled}}, {matchMusic, {kMusicGain, kMuffled}}, {sfx, {kSfxGain, 1}}};
        case AudioSnapshot::DUCKSOUND:
            return {{music, {kDuckedMusic, 1}}, {matchMusic, {kDuckedMusic, 1}}, {sfx, {kSfxGain, 1}}};
    }
    return {};
}

void AudioManager::Initialize() {
    // The player's settings, whatever becomes of the rest.
    const DTUserStatusModel* settings = userStatus ? &userStatus->DataModel() : nullptr;
    // Without a user status both sound and music count as switched on.
    currentVolumeFx = !settings || settings->isSound ? 1.0f : 0.0f;
    currentVolumeMusic = !settings || settings->isMusic ? 1.0f : 0.0f;
    arraySourceFx.assign(MAX_SOURCE_FX, AudioChannel{.group = MixedGroup::GUISFX});
    for (AudioChannel* channel : {&heroSelectedSource, &annouSource, &battleEndLoopSource})
        channel->volume = currentVolumeFx;
    for (AudioChannel& channel : arraySourceFx) channel.volume = currentVolumeFx;
    musicSource.volume = currentVolumeMusic;
    isGameInit = false;
    try {
        // This must come before the fills, because Load uses the mixer unchecked. The throw ends
        // in the log below; the maps stay empty, lookups give null and the play methods return 0.
        if (!mixer) throw std::logic_error("the audio manager was made without the game's mixer");
        for (const auto& entry : Base::EnumEntries<AudioSnapshot>())
            audioMixerSnapshotDict[entry.value] = SnapshotOf(entry.value);
        for (const auto& entry : Base::EnumEntries<MixedGroup>())
            audioMixerGroupDict[entry.value] = std::string(entry.name);
        Fill(dictionaryAudio, audioConfig.audioConfig);
        Fill(dictionaryMusic, audioConfig.musicConfig);
        // The first voice that loads is kept for a hero; one whose clip fails to load leaves the
        // place to a later entry for the same hero.
        for (const HeroVoice& voice : audioConfig.heroVoiceConfig)
            if (!dictionaryHeroVoice.contains(voice.heroType))
                if (std::optional<AudioClip> clip = Load(voice.clip))
                    dictionaryHeroVoice.emplace(voice.heroType, *clip);
        Fill(dictionaryHeroSelected, audioConfig.heroesSelected);
        Fill(dictionaryAnnounVoice, audioConfig.listMenuAnnounVoice);
        Fill(dictionaryLamaSounds, audioConfig.listLamaSounds);
        mixer->BlendTo(audioMixerSnapshotDict[AudioSnapshot::NORMAL], 0.0f);
    } catch (const std::exception& e) {
        Base::Log::Error("audio: {}", e.what());
    }
}

// Gives nothing when there is no clip source, the name is empty or the source does not know it.
// Once a clip is found the mixer must exist.
std::optional<AudioClip> AudioManager::Load(const std::string& name) {
    if (!clips || name.empty()) return std::nullopt;
    std::optional<Engine::SoundData> data = clips(name);
    if (!data) return std::nullopt;
    return AudioClip{name, mixer->CreateSound(*data), static_cast<float>(data->Seconds())};
}

template <class E>
void AudioManager::Fill(ClipMap<E>& map, const std::vector<SoundByType<E>>& list) {
    for (const SoundByType<E>& entry : list) {
        if (map.contains(entry.type)) continue;  // the first entry of a type wins
        if (std::optional<AudioClip> clip = Load(entry.audio)) map.emplace(entry.type, std::move(*clip));
    }
}

// The pointer leads into the map's own entry. Channels and a pending fade hold on to it, so
// entries must not be removed while either may still use them.
template <class E>
const AudioClip* AudioManager::Lookup(const ClipMap<E>& map, E type) {
    auto it = map.find(type);
    return it == map.end() ? nullptr : &it->second;
}

const AudioClip* AudioManager::GetAudioClip(MenuSfxType type) const { return Lookup(dictionaryAudio, type); }
const AudioClip* AudioManager::GetLamaSound(LamaSoundType type) const { return Lookup(dictionaryLamaSounds, type); }
const AudioClip* AudioManager::GetAnnounClip(AnnouncerType type) const { return Lookup(dictionaryAnnounVoice, type); }

// Returns the clip's length in seconds, or 0 when nothing was started. A null clip returns before
// Stop, so whatever the channel was playing goes on; otherwise the new voice replaces the old one,
// since a channel tracks a single voice.
float AudioManager::Play(AudioChannel& channel, const AudioClip* clip, bool loop, float pan, int priority) {
    if (!mixer || !clip) return 0;
    Stop(channel);
    channel.clip = clip;
    channel.voice = mixer->Play(clip->sound, {.group = MixedGroupName(channel.group),
                                              .gain = channel.volume,
                                              .pan = pan,
                                              .loop = loop,
                                              .priority = priority});
    return clip->seconds;
}

void AudioManager::Stop(AudioChannel& channel) {
    if (mixer) mixer->Stop(channel.voice);
    channel.voice = {};
}

bool AudioManager::IsPlaying(const AudioChannel& channel) const { return mixer && mixer->IsPlaying(channel.voice); }

// The volume is stored even on a silent channel, because Play takes the next voice's gain from it.
void AudioManager::SetVolume(AudioChannel& channel, float volume) {
    channel.volume = volume;
    if (mixer && channel.voice) mixer->SetGain(channel.voice, volume);
}

void AudioManager::SetCurrentVolumeFx(float volume) {
    currentVolumeFx = volume;
    for (AudioChannel& channel : arraySourceFx) SetVolume(channel, volume);
    for (AudioChannel* channel : {&heroSelectedSource, &annouSource, &battleEndLoopSource}) SetVolume(*channel, volume);
}

void AudioManager::SetCurrentVolumeMusic(float volume) {
    currentVolumeMusic = volume;
    SetVolume(musicSource, volume);
}

// playingMusicType is the tune started last, while currentMusicType is the one asked for last;
// they differ while a fade is running. The volume is set again here because a finished fade has
// brought the channel down to 0.
void AudioManager::StartMusic(MenuMusicType type, const AudioClip* clip, bool isLooped) {
    playingMusicType = type;
    musicSource.volume = currentVolumeMusic;
    if (!clip) {
        Stop(musicSource);  // silent until a tune comes
        return;
    }
    Play(musicSource, clip, isLooped, 0, kMusicPriority);
}

// Returns the seconds until the new tune has played through once: a 30-second tune gives 30, or 30
// plus kFadeSeconds with a fade. A tune that is already the current one, or has no clip, gives 0
// and changes nothing.
float AudioManager::PlayMusic(MenuMusicType type, bool hasFade, bool isLooped) {
    const AudioClip* clip = Lookup(dictionaryMusic, type);
    if (type == currentMusicType || !clip) return 0;
    // Set before the fade ends, so asking again for the same tune meanwhile does not restart the
    // fade.
    currentMusicType = type;
    // An earlier fade must go first, or its completion would start the older tune over this one.
    if (fade_) fade_->Kill();
    fade_.reset();
    if (!hasFade) {
        StartMusic(type, clip, isLooped);
        return clip->seconds;
    }
    // The fade starts from the channel's present volume, so one that cuts another short carries on
    // from the level reached.
    fade_ = Engine::Value<float>(*this, musicSource.volume, 0.0f, kFadeSeconds, [this](const float& volume) {
                SetVolume(musicSource, volume);
            }).OnComplete([this, type, clip, isLooped] { StartMusic(type, clip, isLooped); });
    return clip->seconds + kFadeSeconds;
}

void AudioManager::PlayMusic(const AudioClip* clip, float pitch, float pan, int priority, bool isLooped) {
    musicSource.volume = currentVolumeMusic;
    if (!clip) return;
    Play(musicSource, clip, isLooped, pan, priority);
    // Pitch belongs to the voice and not to the channel, so it can only be set once Play has made
    // the voice.
    if (mixer && pitch != 1.0f) mixer->SetPitch(musicSource.voice, pitch);
}

// Starts the intro unlooped and arms the timer with which OnUpdate moves on to the loop. If
// PlayMusic gives 0, for instance because the intro has no clip, the timer runs out on the first
// update in which time has passed.
float AudioManager::PlayPartyMusic() {
    if (!isGameInit) return 0;
    musicIntroClipLength = PlayMusic(MenuMusicType::snd_preparebattle_begin, false, false);
    musicIntroPlayedTime = 0;
    isPlayingMusicIntro = true;
    return musicIntroClipLength;
}

void AudioManager::StopAllRoutines() {
    // The fade's state has to be read before Kill. Taking back currentMusicType lets the abandoned
    // tune be asked for again, and the volume is restored because the fade had already lowered it.
    if (fade_ && fade_->IsActive()) {
        // The tune the fade led to never started: the one still playing is the current one.
        currentMusicType = playingMusicType;
        SetVolume(musicSource, currentVolumeMusic);
    }
    if (fade_) fade_->Kill();
    fade_.reset();
    isPlayingMusicIntro = false;
    musicIntroPlayedTime = 0;
}

void AudioManager::PauseMusic() {
    if (!mixer || !musicSource.voice) {
        Base::Log::Debug("musicSource is null");
        return;
    }
    Base::Log::Debug("---------------------Pause music");
    mixer->Pause(musicSource.voice);
}

float AudioManager::PlayFX(MenuSfxType type) {
    const AudioClip* clip = GetAudioClip(type);
    return clip ? PlayFX(*clip) : 0.0f;
}

// Only the first and last effect channels are used. With A on the first and B on the last, a new
// sound C cuts B off while A plays on; once A has ended, the next sound takes the first channel.
float AudioManager::PlayFX(const AudioClip& clip) {
    if (!isGameInit || arraySourceFx.empty()) return 0;
    AudioChannel& channel = IsPlaying(arraySourceFx.front()) ? arraySourceFx.back() : arraySourceFx.front();
    return Play(channel, &clip);
}

float AudioManager::PlayLamaSound(LamaSoundType type) {
    const AudioClip* clip = GetLamaSound(type);
    return clip ? PlayFX(*clip) : 0.0f;
}

// The voice goes through the effect channels, so StopPlayingFX ends it; StopAllHeroVoice reaches
// only the hero-selected channel.
float AudioManager::PlayVoiceFX(Lockstep::HeroType hero) {
    const AudioClip* clip = Lookup(dictionaryHeroVoice, hero);
    return clip ? PlayFX(*clip) : 0.0f;
}

void AudioManager::PlayHeroSelected(SFXHeroSelectedType type) {
    if (!isGameInit) return;
    const AudioClip* clip = Lookup(dictionaryHeroSelected, type);
    if (!clip) {
        Base::Log::Error("error,khong co hero selected clip");
        return;
    }
    Play(heroSelectedSource, clip);
}

void AudioManager::StopAllHeroVoice() { Stop(heroSelectedSource); }

float AudioManager::PlayAnnouncement(AnnouncerType type) {
    if (!isGameInit) return 0;
    return Play(annouSource, GetAnnounClip(type));
}

void AudioManager::StopAllAnnoucements() {
    if (isGameInit) Stop(annouSource);
}

// The clip loops, so the returned length is that of one pass; the sound goes on until the channel
// is stopped or given another clip.
float AudioManager::PlayBattleEndLoopSFX(MenuSfxType type) {
    if (!isGameInit) return 0;
    return Play(battleEndLoopSource, GetAudioClip(type), true);
}

void AudioManager::StopBattleEndLoopSFX() { Stop(battleEndLoopSource); }

// Lowers the music, plays the sting and books the return to NORMAL for when it ends. With a
// 2-second sting the music falls over kDuckSeconds, and once more than 2 seconds have passed
// OnUpdate blends it back over the same time. A sting that does not play gives 0, so the mix
// recovers on the next update with time gone by.
float AudioManager::DuckUnder(MenuSfxType sting) {
    TransitAudioSnapshot(AudioSnapshot::DUCKSOUND, 0, kDuckSeconds);
    // At once: the sting must not start over the full mix.
    isWaitingForSnapshotTransition = false;
    if (mixer) mixer->BlendTo(audioMixerSnapshotDict[AudioSnapshot::DUCKSOUND], kDuckSeconds);
    const float seconds = PlayFX(sting);
    TransitAudioSnapshot(AudioSnapshot::NORMAL, seconds, kDuckSeconds);
    return seconds;
}

// The result is -1 for a loss, 0 for a draw and 1 for a win. A win by exactly kGloryMargin still
// gets the close sting; only a larger margin gets the glory one.
void AudioManager::PlayBattleEndOpening(int result, int scoreDifference) {
    std::optional<MenuSfxType> sting;
    if (result == -1) sting = MenuSfxType::snd_losebattle;
    if (result == 0) sting = MenuSfxType::snd_drawbattle;
    if (result == 1)
        sting = scoreDifference > kGloryMargin ? MenuSfxType::snd_winbattle_glory : MenuSfxType::snd_winbattle_close;
    if (sting) {
        DuckUnder(*sting);
        return;
    }
    // Another result has no sting: the mix only dips.
    if (mixer) mixer->BlendTo(audioMixerSnapshotDict[AudioSnapshot::DUCKSOUND], kDuckSeconds);
    TransitAudioSnapshot(AudioSnapshot::NORMAL, 0, kDuckSeconds);
}

void AudioManager::PlaySpecialEventOpening() {
    // Before isGameInit PlayFX would play nothing, so without this check the music would dip for
    // no sting.
    if (isGameInit) DuckUnder(MenuSfxType::snd_gui_touch_openevent);
}

void AudioManager::PlaySpecialEventEnding() {
    if (isGameInit) DuckUnder(MenuSfxType::snd_gui_worldleague_applause);
}

// There is room for one pending change, and a new call replaces it and restarts the wait. A second
// sting during the first therefore moves the return to NORMAL to its own end. Even with a delay of
// 0 the blend begins in OnUpdate, not here.
void AudioManager::TransitAudioSnapshot(AudioSnapshot snapshot, float delay, float transitionTime) {
    isWaitingForSnapshotTransition = true;
    snapshotTransitionWaitedTime = 0;
    snapshotTransitionDelay = delay;
    snapshotTransitionTime = transitionTime;
    currentAudioSnapshot = snapshot;
}

void AudioManager::PlayChangeCustomArenaSound(int arena) {
    // Arenas count from 1 and the array from 0: arena 3 plays entry 2, the castle maze. Numbers
    // such as 0 or 10 play nothing.
    if (arena >= 1 && arena <= static_cast<int>(kArenaSounds.size()))
        PlayFX(kArenaSounds[static_cast<std::size_t>(arena - 1)]);
}

void AudioManager::StopPlayingFX() {
    for (AudioChannel& channel : arraySourceFx)
        if (IsPlaying(channel)) Stop(channel);
}

bool AudioManager::IsPlayingFX() const {
    for (const AudioChannel& channel : arraySourceFx)
        if (IsPlaying(channel)) return true;
    return false;
}

void AudioManager::OnUpdate() {
    const auto seconds = static_cast<float>(GetTime().Delta());
    if (isPlayingMusicIntro) {
        musicIntroPlayedTime += seconds;
        if (musicIntroPlayedTime > musicIntroClipLength) {
            // The flag is cleared before the question is asked, so the loop gets one chance per
            // intro. When battle preparation is over by then, or no callback is set, no loop
            // follows.
            isPlayingMusicIntro = false;
            musicIntroPlayedTime = 0;
            if (isBattlePreparation && isBattlePreparation())
                PlayMusic(MenuMusicType::snd_preparebattle_loop, false, true);
        }
    }
    if (isWaitingForSnapshotTransition) {
        snapshotTransitionWaitedTime += seconds;
        if (snapshotTransitionWaitedTime > snapshotTransitionDelay) {
            // The wait ends whether or not the snapshot is found, so a missing one is logged once
            // and not on every update.
            isWaitingForSnapshotTransition = false;
            auto it = audioMixerSnapshotDict.find(currentAudioSnapshot);
            if (it == audioMixerSnapshotDict.end())
                Base::Log::Debug("audio mixer snapshot not found, snapshot type: {}",
                                 Base::EnumToString(currentAudioSnapshot));
            else if (mixer)
                mixer->BlendTo(it->second, snapshotTransitionTime);
        }
    }
}

void AudioManager::OnLateUpdate() {
    if (mixer) mixer->Update(static_cast<float>(GetTime().Delta()));
}

void AudioManager::OnDestroyed() {
    // The fade's callbacks hold this manager, so it must be killed before the manager goes away.
    if (fade_) fade_->Kill();
    for (AudioChannel& channel : arraySourceFx) Stop(channel);
    for (AudioChannel* channel : {&musicSource, &heroSelectedSource, &annouSource, &battleEndLoopSource})
        Stop(*channel);
}

void MenuAudioManager::Initialize() {
    for (const auto& entry : Base::EnumEntries<MixedGroup>()) groups_[entry.value] = std::string(entry.name);
    // try_emplace keeps the first entry of a type, as the audio manager's maps do, but here only
    // the names are stored and no clip is loaded.
    for (const MenuMusic& music : listMenuMusic) music_.try_emplace(music.type, music.audio);
    for (const MenuSFX& sfx : listMenuSfx) sfx_.try_emplace(sfx.type, sfx.audio);
    // The home tune is drawn once here, with even odds between the two, so later readers of
    // randomHomeMusic get the same choice.
    std::mt19937 draw{std::random_device{}()};
    randomHomeMusic = std::uniform_int_distribution<int>(0, 1)(draw) == 0 ? MenuMusicType::snd_music_gui_1
                                                                          : MenuMusicType::snd_music_gui_2;
}

}  // namespace Game
