/*
 * Defines two kinds of content, sounds and tunes, that build WAV clips from tables or pass
 * ready-made ones through. ClipKind supplies the shared dispatch on the source; the kind's own
 * function then reads its table, checks it, renders mono samples and hands them to CheckedClip,
 * which encodes them and judges their level. Failure is signalled through the shared error list,
 * and a build that added an error of its own gives no output. Limits on length are checked before
 * rendering, so an overlong table costs no synthesis.
 */
#include "tools/content/sound/sound_kinds.h"

#include <algorithm>

#include <fmt/format.h>

#include "tools/content/sound/loudness.h"
#include "tools/content/sound/note_text.h"
#include "tools/content/sound/sound_params.h"
#include "tools/content/sound/synth.h"
#include "tools/content/sound/wav_file.h"

namespace Content {

namespace {

constexpr const char* kWav = ".wav";

bool IsWav(std::string_view path) { return path.ends_with(kWav); }

// Where a level problem is shown: at the gain, which is what fixes it, or at the file.
SourcePlace LevelPlace(const YAML::Node& document, const YamlReader& reader, const std::string& file) {
    // The gain's place is used when the table sets one; otherwise there is no line to point at and
    // the file alone is named.
    if (document.IsMap() && document["gain"]) return reader.PlaceOf(document["gain"]);
    return SourcePlace{file};
}

std::vector<Output> CheckedClip(const Source& source, const std::vector<float>& mono, int rate, SoundCategory category,
                                std::vector<ContentError>& errors) {
    const YamlReader places(source.shown);
    const SourcePlace place = LevelPlace(*source.yaml, places, source.shown);
    // The mix's own peak says how far over it goes; the runs held at full scale are those of what ships,
    // rounded to 16 bits.
    std::string wav = EncodeWav(mono, rate);
    // Measured before rounding, so an overshoot keeps its size: a peak of 2.0 reads about +6.0
    // dBFS, and the message can ask for 7.1 dB less.
    Levels levels = Measure(mono, rate);
    levels.fullScaleRun = Measure(DecodeWav(wav).samples, rate).fullScaleRun;
    const auto problems = LevelProblems(levels, category);
    for (const std::string& problem : problems) errors.emplace_back(place, problem);
    if (!problems.empty()) return {};
    return {Output{ReplaceExtension(source.path, kWav), std::move(wav)}};
}

// A ready-made clip: read to be measured, shipped byte for byte.
std::vector<Output> ReadyMade(const Source& source, std::vector<ContentError>& errors) {
    // The list may already hold errors of others, so this clip is judged by whether the count
    // grew.
    const std::size_t before = errors.size();
    try {
        const WavClip clip = DecodeWav(source.text);
        // A ready-made clip has no table to name a category, so no loudness band applies and
        // clipping and silence are what is checked.
        for (const std::string& problem : LevelProblems(Measure(clip.samples, clip.rate, clip.channels), std::nullopt))
            errors.emplace_back(SourcePlace{source.shown}, problem);
    } catch (const std::exception& e) {
        errors.emplace_back(SourcePlace{source.shown}, e.what());
    }
    if (errors.size() != before) return {};
    return {Output{source.path, source.text}};
}

// The caller owns the reader, because it still needs the places in it for errors found later. On
// false the errors are already in the list and the table must not be used.
template <class T>
bool ReadTable(const Source& source, T& table, YamlReader& reader, std::vector<ContentError>& errors) {
    reader.ReadRecord(*source.yaml, table, kKindKey);
    errors.insert(errors.end(), reader.Errors().begin(), reader.Errors().end());
    // Comes before the category test, as a table that failed to read may lack its category for
    // that reason alone.
    if (reader.Failed()) return false;
    if (table.category == SoundCategory::none) {
        errors.emplace_back(reader.PlaceOf(*source.yaml),
                            "give the sound a category (shot, hit, explosion, skill, pickup, ui, stinger, voice, "
                            "ambient or music): its loudness is checked against that category's band");
        return false;
    }
    return true;
}

using Build = std::function<std::vector<Output>(const Source&, std::vector<ContentError>&)>;

ContentKind ClipKind(std::string name, std::string match, std::string what, Build fromTable) {
    ContentKind kind;
    kind.name = std::move(name);
    kind.match = std::move(match);
    kind.what = std::move(what);
    kind.readyMade = {kWav};
    kind.build = [fromTable = std::move(fromTable)](const Source& source,
                                                    std::vector<ContentError>& errors) -> std::vector<Output> {
        // The ending is tested first, since a clip is taken as raw bytes and needs no table. After
        // the next test the table functions can rely on source.yaml being set.
        if (IsWav(source.path)) return ReadyMade(source, errors);
        if (!source.yaml) {
            errors.emplace_back(SourcePlace{source.shown}, "expected a table (.yaml) or a ready-made clip (.wav)");
            return {};
        }
        return fromTable(source, errors);
    };
    return kind;
}

}  // namespace

ContentKind SoundKind() {
    return ClipKind(
        "sound", "sounds/", "sound table -> WAV", [](const Source& source, std::vector<ContentError>& errors) {
            YamlReader reader(source.shown);
            SoundFile sound;
            // The type is spelled out because the lambda's return type is deduced, and a bare {}
            // has none.
            if (!ReadTable(source, sound, reader, errors)) return std::vector<Output>{};
            if (sound.layers.empty()) {
                const YAML::Node layers = (*source.yaml)["layers"];
                // Points at the empty list if it was written, and at the whole table if the key is
                // missing.
                errors.emplace_back(reader.PlaceOf(layers ? layers : *source.yaml), "a sound needs at least one layer");
                return std::vector<Output>{};
            }
            if (const double seconds = SoundSeconds(sound); seconds > kMaxClipSeconds) {
                errors.emplace_back(reader.PlaceOf(*source.yaml),
                                    fmt::format("the sound would last {:.0f} s; a clip may last {:.0f} s at most",
                                                seconds, kMaxClipSeconds));
                return std::vector<Output>{};
            }
            return CheckedClip(source, RenderSound(sound), sound.rate.value, sound.category, errors);
        });
}

ContentKind TuneKind() {
    return ClipKind("tune", "music/", "note table -> WAV", [](const Source& source, std::vector<ContentError>& errors) {
        YamlReader reader(source.shown);
        TuneFile tune;
        if (!ReadTable(source, tune, reader, errors)) return std::vector<Output>{};
        // Counted after the table was read, so that what the reader reported without failing
        // doesn't stop the tune here.
        const std::size_t before = errors.size();
        std::vector<float> mono = RenderTune(tune, *source.yaml, reader, errors);
        if (errors.size() != before) return std::vector<Output>{};
        return CheckedClip(source, mono, tune.rate.value, tune.category, errors);
    });
}

// Renders the tune to mono samples. `document` must be the node `tune` was read from: tracks and
// texts are matched to their nodes by index to place errors. An empty result can come with new
// errors, so callers compare the error count.
std::vector<float> RenderTune(const TuneFile& tune, const YAML::Node& document, const YamlReader& places,
                              std::vector<ContentError>& errors) {
    const std::size_t before = errors.size();
    const int rate = tune.rate.value;
    // At a tempo of 120 a beat lasts 0.5 s.
    const double secondsPerBeat = 60.0 / tune.tempo;
    const YAML::Node trackNodes = document["tracks"];
    if (tune.tracks.empty()) {
        errors.emplace_back(places.PlaceOf(trackNodes ? trackNodes : document), "a tune needs at least one track");
        return {};
    }
    for (const auto& [name, layers] : tune.instruments) {
        if (layers.empty())
            errors.emplace_back(places.PlaceOf(document["instruments"][name]),
                                fmt::format("instrument '{}' needs at least one layer", name));
    }

    // The pointers refer into `tune`, which outlives the lines and isn't changed here.
    struct Line {
        const Track* track;
        const std::vector<Layer>* layers;
        NoteLine notes;
    };
    std::vector<Line> lines;
    for (std::size_t i = 0; i < tune.tracks.size(); ++i) {
        const Track& track = tune.tracks[i];
        const YAML::Node node = trackNodes[i];
        auto instrument = tune.instruments.find(track.instrument);
        if (instrument == tune.instruments.end()) {
            std::string known;
            for (const auto& [name, layers] : tune.instruments) known += (known.empty() ? "" : ", ") + name;
            errors.emplace_back(places.PlaceOf(node["instrument"] ? node["instrument"] : node),
                                fmt::format("unknown instrument '{}'; the tune has: {}", track.instrument,
                                            known.empty() ? "none" : known));
            // Goes on with the next track, so that the mistakes of all tracks are reported
            // together.
            continue;
        }
        const YAML::Node texts = node["notes"];
        NoteLine notes = ParseNotes(track.notes, track.step, track.octave,
                                    [&](std::size_t text, std::size_t offset, std::string message) {
                                        const YAML::Node at = texts[text];
                                        SourcePlace place = places.PlaceOf(at);
                                        // A quoted text starts one column after its quote.
                                        const bool quoted = at.Tag() == "!";
                                        // The offset counts from the text's first character. In a
                                        // quoted text at column 12, offset 3 is column 12 + 3 + 1
                                        // = 16. A place without a column is left alone.
                                        if (place.column > 0)
                                            place.column += static_cast<int>(offset) + (quoted ? 1 : 0);
                                        errors.emplace_back(place, std::move(message));
                                    });
        // Also guards the repeat loop below, which steps by the line's length and would never end
        // on zero.
        if (notes.beats <= 0) {
            errors.emplace_back(places.PlaceOf(texts ? texts : node), "a track needs at least one note or rest");
            continue;
        }
        lines.push_back({&track, &instrument->second, std::move(notes)});
    }
    if (errors.size() != before) return {};

    double beats = 0;
    // The longest line sets the tune's length unless the table gives one, which may cut lines
    // short or make them repeat.
    for (const Line& line : lines) beats = std::max(beats, line.notes.beats);
    if (tune.beats) beats = *tune.beats;
    if (beats * secondsPerBeat > kMaxClipSeconds) {
        errors.emplace_back(places.PlaceOf(document),
                            fmt::format("the tune would last {:.0f} s; a clip may last {:.0f} s at most",
                                        beats * secondsPerBeat, kMaxClipSeconds));
        return {};
    }

    std::vector<float> mix;
    std::uint32_t seed = tune.seed;
    for (const Line& line : lines) {
        // A short line (a one-bar drum pattern, say) plays again until the tune ends.
        for (double offset = 0; offset < beats; offset += line.notes.beats) {
            for (const NoteEvent& note : line.notes.events) {
                const double beat = offset + note.beat;
                // Events are in order of their start, so the rest of the line is past the end too.
                // A line of 4 beats in a tune of 10 starts at 0, 4 and 8, and its third round
                // stops at the event on beat 2. A note begun before the end keeps its full length.
                if (beat >= beats) break;
                const double start = beat * secondsPerBeat;
                for (const Layer& layer : *line.layers) {
                    // Counted up for each layer of each note, so repeats of a pattern get
                    // different seeds, yet the same table gives the same sequence every time. The
                    // pitches of a chord share their layer's seed.
                    LayerPlay play{.start = start, .level = line.track->level, .seed = ++seed};
                    // A hit has no pitch: the play keeps its default gate and frequency, and the
                    // note's length isn't passed on.
                    if (note.frequencies.empty()) {
                        RenderLayer(layer, play, rate, mix);
                        continue;
                    }
                    play.gate = note.beats * secondsPerBeat;
                    for (double frequency : note.frequencies) {
                        play.frequency = frequency;
                        RenderLayer(layer, play, rate, mix);
                    }
                }
            }
        }
    }
    // Added before the length is settled, so that the echo's tail is part of what is fitted or
    // kept.
    if (tune.echo) ApplyEcho(*tune.echo, rate, mix);
    if (tune.loop) {
        FitLength(mix, beats * secondsPerBeat, rate, true);
    } else {
        // A stinger rings out past its last beat.
        const auto least = static_cast<std::size_t>(beats * secondsPerBeat * rate);
        // This can lengthen the mix but not cut it. Eight beats of 0.5 s at a rate of 44100 need
        // at least 176400 samples.
        if (mix.size() < least) mix.resize(least, 0.0f);
    }
    ApplyGain(mix, tune.gain);
    // A loop is left out, as trimming its end would shift the point where it starts over.
    if (!tune.loop) TrimTail(mix, rate);
    return mix;
}

}  // namespace Content
