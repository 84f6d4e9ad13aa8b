#pragma once
// Tiny deterministic synthesiser: mono 44.1 kHz float buffers, a few
// instruments and drums. Writes past the end of a looping buffer wrap to its
// start, so that a loop's tails ring on into its own beginning and the loop
// plays without a seam.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw };

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next();  // uniform in [-1, 1)

private:
    std::uint32_t state_;
};

struct Track {
    std::vector<float> samples;
    bool loop = false;
    void add(std::size_t at, float v);  // wraps when looping, drops past the end otherwise
};

// MIDI note number of a name such as A2, C#4 or Eb3; throws on anything else.
int noteNumber(const std::string& name);
float noteHz(int note);

// One sample of the wave at a phase given in cycles.
float oscillate(Wave wave, double phase);

void playKick(Track& t, std::size_t at, float vol, Noise& noise);
void playSnare(Track& t, std::size_t at, float vol, Noise& noise);
void playHat(Track& t, std::size_t at, float vol, Noise& noise);
void playClap(Track& t, std::size_t at, float vol, Noise& noise);

enum class Instrument { Bass, Pluck, Pad, Bell, Lead };
Instrument instrumentNamed(const std::string& name);
void playNote(Track& t, std::size_t at, std::size_t length, int note, Instrument inst, float vol);

// Scales the peak to `peak` and, for one-shot sounds, softens the first and
// last milliseconds so that no click is heard.
void normalise(std::vector<float>& samples, float peak, bool fadeEdges);

}  // namespace assetgen
