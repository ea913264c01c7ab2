/*
 * Plays sounds through a set of OpenAL sources made once in the constructor and then reused. Play
 * claims a slot and returns its index and generation as a Voice; the per-voice calls look it up
 * with Find, which refuses handles from earlier claims. Group settings are stored by name, and
 * Apply folds them into a slot's source. Update has to be called regularly, since it moves blends
 * along and frees the slots of sounds that ended by themselves. OpenAL calls act on the current
 * context, so Use comes before them.
 */
#include "platform/engine/audio/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

// Owns one OpenAL buffer. The caller and the slots playing it share ownership, so the buffer stays
// until the last of them lets go.
class Sound {
public:
    Sound(const SoundData& data, ALCcontext* context, std::weak_ptr<void> mixer)
        : context_(context), mixer_(std::move(mixer)) {
        if (data.samples.empty()) throw AudioError("a sound needs samples");
        if (data.channels != 1 && data.channels != 2) throw AudioError("a sound is mono or stereo");
        // Clears any earlier error, which the check below would otherwise blame on this sound.
        alGetError();
        alGenBuffers(1, &buffer);
        // OpenAL copies the samples, so `data` may go afterwards. The size is in bytes over both
        // channels: one second of stereo at 48000 Hz is 96000 samples, or 192000 bytes.
        alBufferData(buffer, data.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data.samples.data(),
                     static_cast<ALsizei>(data.samples.size() * sizeof(std::int16_t)), data.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            // The destructor does not run when a constructor throws, so the buffer is deleted
            // here.
            alDeleteBuffers(1, &buffer);
            throw AudioError("the sound device refused a sound of " + std::to_string(data.sampleRate) + " Hz");
        }
    }
    // A sound may outlive its mixer; closing the device has freed the buffer then.
    ~Sound() {
        if (mixer_.expired()) return;
        // The last owner may let go while another mixer's context is current, where the same
        // buffer number could mean a different sound.
        if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
        alDeleteBuffers(1, &buffer);
    }
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    ALuint buffer = 0;

private:
    ALCcontext* context_;
    std::weak_ptr<void> mixer_;
};

namespace {

// Our world is left-handed with z to the north; OpenAL's is right-handed and its
// listener faces -z. Flipping z makes the listener face north with east on the right.
glm::vec3 ToAl(glm::vec3 world) { return {world.x, world.y, -world.z}; }

struct Slot {
    ALuint source = 0;
    // Changes with each claim, so a Voice from an earlier one no longer matches.
    std::uint32_t generation = 0;
    bool busy = false;
    int priority = 0;
    // The play count at the claim, not a clock time; a smaller number is an older sound.
    std::uint64_t started = 0;
    // The voice's own gain, before its group's. Apply multiplies from this each time, so repeated
    // changes do not pile up.
    float gain = 1.0f;
    std::string group;
    std::shared_ptr<Sound> sound;  // kept alive while the voice may still read it
};

constexpr const char* kMaster = "master";

// BlendTo applies a length of zero or less at once, so Update can divide by `duration`.
struct Blend {
    GroupSettings from, to;
    float elapsed = 0, duration = 0;
};

}  // namespace

struct Mixer::Impl {
    MixerOptions options;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Also true for a silent mixer, which runs on a loopback device too; Render therefore tests
    // both flags.
    bool loopback = false;
    bool silent = false;
    bool efx = false;
    std::vector<Slot> slots;
    std::map<std::string, GroupSettings> groups;
    std::map<std::string, Blend> blends;
    // One filter per group name, made when first needed and kept until the mixer goes.
    std::map<std::string, ALuint> filters;
    std::uint64_t playCount = 0;
    std::vector<float> scratch;
    std::shared_ptr<int> alive = std::make_shared<int>(0);  // sounds watch this to know the mixer lives

    // Several mixers may live at once (a test beside the game's); OpenAL talks to one
    // context at a time, so every call first makes sure it is ours.
    void Use() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    void OpenLoopback() {
        device = alcLoopbackOpenDeviceSOFT(nullptr);
        if (!device) throw AudioError("cannot open OpenAL's loopback device");
        loopback = true;
    }

    // Null for an empty, out-of-range or stale handle. If slot 2 was claimed again with generation
    // 6, a Voice holding generation 5 finds nothing.
    Slot* Find(Voice voice) {
        if (!voice || voice.slot >= slots.size()) return nullptr;
        Slot& slot = slots[voice.slot];
        return slot.busy && slot.generation == voice.generation ? &slot : nullptr;
    }

    // An unknown group reads as the defaults and is not added to the map.
    GroupSettings Settings(const std::string& group) const {
        auto it = groups.find(group);
        return it == groups.end() ? GroupSettings{} : it->second;
    }

    // The "master" group sits over all the others.
    void Apply(Slot& slot) {
        GroupSettings settings = Settings(slot.group);
        // A voice placed directly in "master" must not have those settings multiplied in twice.
        // Otherwise a voice at 0.5 in a group at 0.8 under a master at 0.5 plays at 0.2.
        if (slot.group != kMaster) {
            GroupSettings master = Settings(kMaster);
            settings.gain *= master.gain;
            settings.lowpass *= master.lowpass;
        }
        alSourcef(slot.source, AL_GAIN, std::max(0.0f, slot.gain * settings.gain));
        if (!efx) return;
        ALuint& filter = filters[slot.group];
        // The map's new entries start at 0, which is never the name of a generated filter.
        if (!filter) {
            alGenFilters(1, &filter);
            alFilteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        }
        alFilterf(filter, AL_LOWPASS_GAIN, 1.0f);
        alFilterf(filter, AL_LOWPASS_GAINHF, std::clamp(settings.lowpass, 0.0f, 1.0f));
        // Attaching copies the filter's values into the source, so each source needs this again
        // after the filter changes.
        alSourcei(slot.source, AL_DIRECT_FILTER, static_cast<ALint>(filter));
    }

    // Master settings are part of every slot's result, so changing them touches all busy slots.
    // Idle slots get current settings when Play claims them.
    void ApplyGroup(const std::string& group) {
        for (Slot& slot : slots)
            if (slot.busy && (slot.group == group || group == kMaster)) Apply(slot);
    }

    // The order matters: a source must be stopped before its buffer can be detached, and OpenAL
    // will not delete a buffer that is still attached, which dropping the sound may try to do.
    void Release(Slot& slot) {
        alSourceStop(slot.source);
        alSourcei(slot.source, AL_BUFFER, 0);
        slot.busy = false;
        slot.sound.reset();
    }
};

Mixer::Mixer(const MixerOptions& options) : impl_(std::make_unique<Impl>()) {
    if (options.voices <= 0) throw AudioError("a mixer needs at least one voice");
    impl_->options = options;
    Impl& m = *impl_;
    if (options.loopback) {
        m.OpenLoopback();
    } else {
        if (!options.silent) m.device = alcOpenDevice(nullptr);
        // Reached with no device either because silence was asked for or because none could be
        // opened; both cases end up silent.
        if (!m.device) {
            m.OpenLoopback();
            m.silent = true;
        }
    }
    std::vector<ALCint> attributes;
    // A loopback device has to be told its format. Render and Update size their buffers for this
    // one, two floats a frame.
    if (m.loopback)
        attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,           ALC_FREQUENCY,   options.sampleRate};
    attributes.push_back(0);
    m.context = alcCreateContext(m.device, attributes.data());
    if (!m.context) {
        alcCloseDevice(m.device);
        throw AudioError("cannot start sound at " + std::to_string(options.sampleRate) + " Hz");
    }
    alcMakeContextCurrent(m.context);
    m.efx = alcIsExtensionPresent(m.device, "ALC_EXT_EFX") == ALC_TRUE;
    // Gain falls as reference over distance: with the defaults, full up to 6 units, half at 12,
    // and held at 6/40 = 0.15 from 40 on.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // The only sizing of the slots; voice indexes and the pointers from Find rely on them staying
    // in place.
    m.slots.resize(static_cast<std::size_t>(options.voices));
    for (Slot& slot : m.slots) {
        alGenSources(1, &slot.source);
        alSourcef(slot.source, AL_REFERENCE_DISTANCE, options.referenceDistance);
        alSourcef(slot.source, AL_MAX_DISTANCE, options.maxDistance);
    }
    if (alGetError() != AL_NO_ERROR) throw AudioError("cannot make " + std::to_string(options.voices) + " voices");
}

Mixer::~Mixer() {
    Impl& m = *impl_;
    m.Use();
    // Goes before the slots are released, so that sounds dropped below already see the mixer as
    // gone and leave their buffers alone.
    m.alive.reset();
    for (Slot& slot : m.slots) {
        m.Release(slot);
        alDeleteSources(1, &slot.source);
    }
    for (auto& [name, filter] : m.filters) alDeleteFilters(1, &filter);
    m.slots.clear();
    // OpenAL wants a context to be no longer current before it is destroyed, and destroyed before
    // its device is closed.
    if (alcGetCurrentContext() == m.context) alcMakeContextCurrent(nullptr);
    if (m.context) alcDestroyContext(m.context);
    if (m.device) alcCloseDevice(m.device);
}

bool Mixer::Silent() const { return impl_->silent; }

std::weak_ptr<const void> Mixer::Lifetime() const { return impl_->alive; }

// Use must come first, because the Sound constructor makes its buffer in whichever context is
// current.
std::shared_ptr<Sound> Mixer::CreateSound(const SoundData& data) {
    impl_->Use();
    return std::make_shared<Sound>(data, impl_->context, impl_->alive);
}

// The arguments are checked before a slot is touched, so a throw leaves the playing sounds as they
// were.
Voice Mixer::Play(const std::shared_ptr<Sound>& sound, const PlayOptions& options) {
    impl_->Use();
    if (!sound) throw AudioError("Play needs a sound");
    // Written as a negated comparison so that NaN is refused too.
    if (!(options.pitch > 0) || !std::isfinite(options.pitch))
        throw AudioError("a sound's pitch must be above zero, got " + std::to_string(options.pitch));
    if (!(options.gain >= 0) || !std::isfinite(options.gain))
        throw AudioError("a sound's gain must not be negative, got " + std::to_string(options.gain));
    Impl& m = *impl_;
    Slot* chosen = nullptr;
    // A sound that has ended still counts as busy here until Update releases its slot.
    for (Slot& slot : m.slots)
        if (!slot.busy) {
            chosen = &slot;
            break;
        }
    if (!chosen) {
        // The quietest claim gives way: lowest priority first, the oldest among equals.
        Slot* weakest = &m.slots.front();
        for (Slot& slot : m.slots)
            if (slot.priority < weakest->priority ||
                (slot.priority == weakest->priority && slot.started < weakest->started))
                weakest = &slot;
        // Equal priority still gives way. With every voice at priority 1, a new sound of priority
        // 1 replaces the oldest, while one of priority 0 gets an empty Voice.
        if (weakest->priority > options.priority) return {};
        m.Release(*weakest);
        chosen = weakest;
    }
    Slot& slot = *chosen;
    slot.busy = true;
    // Skips 0 when the counter wraps, since 0 marks an empty Voice.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot.priority = options.priority;
    slot.started = ++m.playCount;
    slot.gain = options.gain;
    slot.group = options.group;
    slot.sound = sound;
    ALuint source = slot.source;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(sound->buffer));
    alSourcei(source, AL_LOOPING, options.loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_PITCH, std::clamp(options.pitch, 0.25f, 4.0f));
    // Both branches set the same three properties, because the source still carries those of its
    // last sound. OpenAL places only mono buffers in space, so position and pan do not move a
    // stereo sound.
    if (options.position) {
        glm::vec3 p = ToAl(*options.position);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source, AL_POSITION, p.x, p.y, p.z);
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        // Panned on a half circle in front of the listener, at full gain.
        float pan = std::clamp(options.pan, -1.0f, 1.0f);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        // The point stays at distance 1: a pan of 0.6 gives z = -0.8, in front of the listener.
        alSource3f(source, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    // Must come before the start, or the sound would begin with the gain and filter of the slot's
    // last user.
    m.Apply(slot);
    alSourcePlay(source);
    return {static_cast<std::uint32_t>(&slot - m.slots.data()), slot.generation};
}

void Mixer::Stop(Voice voice) {
    impl_->Use();
    if (Slot* slot = impl_->Find(voice)) impl_->Release(*slot);
}

// A paused voice keeps its slot through Update, but Play may still take it for another sound.
void Mixer::Pause(Voice voice) {
    impl_->Use();
    if (Slot* slot = impl_->Find(voice)) alSourcePause(slot->source);
}

void Mixer::Resume(Voice voice) {
    impl_->Use();
    Slot* slot = impl_->Find(voice);
    if (!slot) return;
    ALint state = 0;
    alGetSourcei(slot->source, AL_SOURCE_STATE, &state);
    // Playing a source that is already playing would restart it from the beginning.
    if (state == AL_PAUSED) alSourcePlay(slot->source);
}

bool Mixer::IsPlaying(Voice voice) const {
    impl_->Use();
    Slot* slot = impl_->Find(voice);
    if (!slot) return false;
    // Asks OpenAL rather than trusting `busy`, so a sound that has ended reads as over even before
    // Update frees it.
    ALint state = 0;
    alGetSourcei(slot->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

void Mixer::SetGain(Voice voice, float gain) {
    impl_->Use();
    // Checked before the lookup, so a bad gain throws even for a stale voice.
    if (!(gain >= 0) || !std::isfinite(gain)) throw AudioError("a gain must not be negative");
    if (Slot* slot = impl_->Find(voice)) {
        slot->gain = gain;
        impl_->Apply(*slot);
    }
}

void Mixer::SetPitch(Voice voice, float pitch) {
    impl_->Use();
    if (!(pitch > 0) || !std::isfinite(pitch)) throw AudioError("a pitch must be above zero");
    if (Slot* slot = impl_->Find(voice)) alSourcef(slot->source, AL_PITCH, std::clamp(pitch, 0.25f, 4.0f));
}

void Mixer::SetPosition(Voice voice, glm::vec3 position) {
    impl_->Use();
    if (Slot* slot = impl_->Find(voice)) {
        glm::vec3 p = ToAl(position);
        // A voice started with a pan was relative to the listener and had no distance falloff;
        // both must change for a world position to work.
        alSourcei(slot->source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(slot->source, AL_ROLLOFF_FACTOR, 1.0f);
        alSource3f(slot->source, AL_POSITION, p.x, p.y, p.z);
    }
}

void Mixer::SetGroup(const std::string& group, const GroupSettings& settings) {
    impl_->Use();
    // A blend still running would overwrite the new settings at the next Update.
    impl_->blends.erase(group);
    impl_->groups[group] = settings;
    impl_->ApplyGroup(group);
}

GroupSettings Mixer::Group(const std::string& group) const { return impl_->Settings(group); }

void Mixer::BlendTo(const MixSnapshot& snapshot, float seconds) {
    for (const auto& [group, target] : snapshot) {
        if (seconds <= 0) {
            SetGroup(group, target);
            continue;
        }
        // Starts from the group's settings at this moment and replaces any running blend, so
        // turning back halfway makes no jump. Nothing is heard until Update.
        impl_->blends[group] = {impl_->Settings(group), target, 0.0f, seconds};
    }
}

// Only the position moves; the listener keeps OpenAL's default facing, which is north in our
// world.
void Mixer::SetListener(glm::vec3 position) {
    impl_->Use();
    glm::vec3 p = ToAl(position);
    alListener3f(AL_POSITION, p.x, p.y, p.z);
}

void Mixer::Update(float seconds) {
    impl_->Use();
    Impl& m = *impl_;
    for (auto it = m.blends.begin(); it != m.blends.end();) {
        Blend& blend = it->second;
        blend.elapsed += std::max(seconds, 0.0f);
        // Capped so that a long frame stops at the target. At 0.5 s of a 2 s blend t is 0.25, and
        // a gain going from 1 to 0.2 stands at 0.8.
        float t = std::min(blend.elapsed / blend.duration, 1.0f);
        // Written directly, since SetGroup would erase the blend this loop stands on.
        m.groups[it->first] = {blend.from.gain + (blend.to.gain - blend.from.gain) * t,
                               blend.from.lowpass + (blend.to.lowpass - blend.from.lowpass) * t};
        m.ApplyGroup(it->first);
        it = t >= 1.0f ? m.blends.erase(it) : std::next(it);
    }
    // Without a device nothing pulls the mix, so the mixer pulls it itself and throws
    // it away: sounds still end on time and free their voices.
    if (m.silent && seconds > 0) {
        // A step of 1/60 s at 48000 Hz pulls 800 frames.
        auto frames = static_cast<ALCsizei>(std::lround(seconds * m.options.sampleRate));
        m.scratch.resize(static_cast<std::size_t>(frames) * 2);
        if (frames > 0) alcRenderSamplesSOFT(m.device, m.scratch.data(), frames);
    }
    // Runs after the silent render, so a sound that ended within this step frees its voice in the
    // same call.
    for (Slot& slot : m.slots) {
        if (!slot.busy) continue;
        ALint state = 0;
        alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) m.Release(slot);
    }
}

// Moves the mix forward by exactly `frames` and returns two floats for each. Silent mixers are
// refused, since Update already consumes their mix. Voices that end here stay claimed until the
// next Update.
std::vector<float> Mixer::Render(int frames) {
    impl_->Use();
    Impl& m = *impl_;
    if (!m.loopback || m.silent) throw AudioError("only a loopback mixer renders its mix for the caller");
    if (frames <= 0) return {};
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    alcRenderSamplesSOFT(m.device, out.data(), frames);
    return out;
}

}  // namespace Engine
