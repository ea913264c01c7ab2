/*
 * Turns note texts into timed events with frequencies. ParseNotes cuts each text into tokens at
 * spaces and bars, reads an optional length through Beats and the pitches through Pitch and
 * NoteFrequency, and moves a running beat count on. The octave, the beat count and the note that
 * can be held carry over from one text to the next, so the order of the texts matters. A bad token
 * goes to the error sink and is skipped, so one pass can report several mistakes.
 */
#include "tools/content/sound/note_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include <fmt/format.h>

namespace Content {

namespace {

constexpr double kMaxBeats = 64;

std::optional<double> Number(std::string_view text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up, so "2x" is refused instead of read as 2.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// "2", "0.5" or "1/4" beats.
std::optional<double> Beats(std::string_view text) {
    const auto slash = text.find('/');
    std::optional<double> v;
    if (slash == std::string_view::npos) {
        v = Number(text);
    } else {
        auto over = Number(text.substr(0, slash));
        auto under = Number(text.substr(slash + 1));
        // A divisor of zero or below leaves `v` empty, which is refused below.
        if (over && under && *under > 0) v = *over / *under;
    }
    // Written as a negated range so that NaN, which from_chars can read, fails as well.
    if (!v || !(*v > 0 && *v <= kMaxBeats)) return std::nullopt;
    return v;
}

// A pitch like "c", "f#4" or "Eb5"; `octave` carries over to the next pitch.
std::optional<int> Pitch(std::string_view text, int& octave) {
    // Counted from c, where an octave begins, so a and b are the highest.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (text.empty()) return std::nullopt;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    if (letter < 'a' || letter > 'g') return std::nullopt;
    int semitone = kSemitones[letter - 'a'];
    std::size_t at = 1;
    // A 'b' in second place is a flat, so "bb" is b flat.
    if (at < text.size() && (text[at] == '#' || text[at] == 'b')) semitone += text[at++] == '#' ? 1 : -1;
    if (at < text.size()) {
        int o = 0;
        auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), o);
        if (ec != std::errc{} || end != text.data() + text.size() || o < 0 || o > 8) return std::nullopt;
        octave = o;
    }
    // "c4" gives 12 * 5 + 0 = 60, and "Eb5" gives 12 * 6 + 4 - 1 = 75.
    return 12 * (octave + 1) + semitone;
}

}  // namespace

double NoteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

NoteLine ParseNotes(const std::vector<std::string>& texts, double step, int octave, const NoteErrorSink& error) {
    NoteLine line;
    // Points into line.events, whose elements may move when it grows; it is set anew after each
    // push_back.
    NoteEvent* last = nullptr;  // the note a '-' holds
    for (std::size_t t = 0; t < texts.size(); ++t) {
        const std::string_view text = texts[t];
        std::size_t at = 0;
        while (at < text.size()) {
            if (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == '|') {
                ++at;
                continue;
            }
            const std::size_t begin = at;
            while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])) && text[at] != '|') ++at;
            const std::string_view token = text.substr(begin, at - begin);
            const auto colon = token.find(':');
            // Without a colon the count is npos, which substr cuts to the whole token.
            const std::string_view head = token.substr(0, colon);
            double beats = step;
            if (colon != std::string_view::npos) {
                auto given = Beats(token.substr(colon + 1));
                if (!given) {
                    error(t, begin + colon + 1,
                          fmt::format("expected a length in beats above 0 and up to {} (like 2, 0.5 or 1/4) after "
                                      "':' in '{}'",
                                      kMaxBeats, token));
                    continue;
                }
                beats = *given;
            }
            if (head == "r") {
                last = nullptr;
            } else if (head == "-") {
                if (!last) {
                    error(t, begin, "'-' holds the note before it, but there is none");
                    continue;
                }
                // Lengthens the held note, while the line's own count moves on below: "c:2 -" with
                // a step of 1 is one note of 3 beats.
                last->beats += beats;
            } else {
                // The note starts where the line has got to so far; the line is moved on after the
                // event is stored.
                NoteEvent event{line.beats, beats, {}};
                bool ok = true;
                if (head != "x") {
                    std::size_t from = 0;
                    // The `<=` lets a trailing '+' through once more: "c+" then yields an empty
                    // pitch, which is reported.
                    while (ok && from <= head.size()) {
                        const auto plus = head.find('+', from);
                        const std::string_view pitch = head.substr(from, plus - from);
                        if (auto midi = Pitch(pitch, octave)) {
                            event.frequencies.push_back(NoteFrequency(*midi));
                        } else {
                            error(t, begin + from,
                                  fmt::format("expected a note (a to g, then # or b, then an octave 0 to 8), r, x "
                                              "or -, got '{}'",
                                              pitch));
                            ok = false;
                        }
                        if (plus == std::string_view::npos) break;
                        from = plus + 1;
                    }
                }
                // A chord with one bad pitch is dropped whole and takes no time.
                if (!ok) continue;
                line.events.push_back(std::move(event));
                last = &line.events.back();
            }
            line.beats += beats;
        }
    }
    return line;
}

}  // namespace Content
