// The note texts of a tune's tracks: "c4 e g:2 | r:1/2 x -". See Track in sound_params.h for the
// notation. A mistake names the text and the character it starts at, so that the kind can point at it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Content {

struct NoteEvent {
    double beat = 0;                  // start, from the track's start
    double beats = 0;                 // length
    std::vector<double> frequencies;  // Hz; empty for a hit at the instrument's own pitch
};

struct NoteLine {
    std::vector<NoteEvent> events;  // rests leave gaps
    double beats = 0;               // the whole line, rests included
};

using NoteErrorSink = std::function<void(std::size_t text, std::size_t offset, std::string message)>;

NoteLine ParseNotes(const std::vector<std::string>& texts, double step, int octave, const NoteErrorSink& error);

// The frequency of a MIDI note number (69 is A4 at 440 Hz).
double NoteFrequency(int midi);

}  // namespace Content
