#pragma once
// Music loops and sound effects described in resources/sounds/*.txt.
//
// Music ("music.txt" style): tempo, a length in sixteenth steps, drum lines
// of x (accent), o (soft) and . (rest), and note lines whose tokens are
// NOTE[+NOTE...][:STEPS] or .[:STEPS]. Effects: layers of swept tones and
// filtered noise with simple envelopes.
#include <cstddef>
#include <string>
#include <vector>

namespace assetgen {

struct DrumLine {
    std::string drum;     // kick, snare, hat, clap
    std::string pattern;  // one character per step
    float volume = 1.0f;
};

struct NoteEvent {
    int step = 0, length = 1;
    std::vector<int> notes;  // MIDI numbers, empty for a rest
};

struct NoteLine {
    std::string instrument;
    float volume = 1.0f;
    std::vector<NoteEvent> events;
};

struct MusicDesc {
    std::string name;
    double tempo = 120;  // beats per minute; a step is a sixteenth note
    int steps = 16;
    std::vector<DrumLine> drums;
    std::vector<NoteLine> notes;
};

struct EffectLayer {
    bool noise = false;
    std::string wave = "sine";
    float start = 0, length = 0.1f;
    float from = 440, to = 440;  // tone: frequency sweep; noise: low-pass cut-off sweep, Hz
    float volume = 0.5f, attack = 0.002f, decay = 0;  // decay: time constant, 0 for none
};

struct EffectDesc {
    std::string name;
    float length = 0.2f;
    std::vector<EffectLayer> layers;
};

// Both throw std::runtime_error naming file and line on malformed input.
MusicDesc readMusic(const std::string& path);
std::vector<EffectDesc> readEffects(const std::string& path);

// Exactly the number of samples a loop of this music lasts.
std::size_t musicFrameCount(const MusicDesc& music);

std::vector<float> renderMusic(const MusicDesc& music);
std::vector<float> renderEffect(const EffectDesc& effect);

}  // namespace assetgen
