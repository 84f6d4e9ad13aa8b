/*
 * Builds sounds sample by sample and adds them into a Track, so overlapping voices sum. The play
 * functions keep phase and filter state in locals and write through Track::add, which decides
 * whether a tail wraps or is dropped. Drums draw on the caller's Noise, so the order of calls
 * shapes the result. The sum may leave the range -1 to 1, which is why normalise belongs after the
 * last voice.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kRate = static_cast<float>(kSampleRate);

std::size_t samplesOf(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

}  // namespace

// An xorshift step: a nonzero state stays nonzero, while zero would repeat for ever, hence the
// constructor's replacement of a zero seed. The upper 24 bits fit a float exactly, so the largest
// result stays just below 1 instead of rounding up to it.
float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

// The empty check comes first because the modulo would divide by zero. In a loop of 88200 samples,
// a write at 88300 lands on 100.
void Track::add(std::size_t at, float v) {
    if (samples.empty()) return;
    if (loop)
        samples[at % samples.size()] += v;
    else if (at < samples.size())
        samples[at] += v;
}

// "C4" gives 0 + 12 * 5 = 60 and "Eb3" gives 4 - 1 + 12 * 4 = 51.
int noteNumber(const std::string& name) {
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                             {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.size() < 2 || !base.count(name[0])) throw std::runtime_error("bad note " + name);
    int n = base.at(name[0]);
    std::size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') {
        n += name[i] == '#' ? 1 : -1;
        ++i;
    }
    // Exactly one digit must be left after the sharp or flat; the length is tested first, so "C#"
    // is refused before its missing digit is looked at.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') throw std::runtime_error("bad note " + name);
    return n + 12 * (name[i] - '0' + 1);
}

float noteHz(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

float oscillate(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        // Softened edges keep the square and the saw from aliasing harshly.
        case Wave::Square:
            return static_cast<float>(std::tanh(4.0 * std::sin(kTwoPi * p)) * 0.8);
        case Wave::Saw: {
            // The factor pulls the wave to zero at both ends of the cycle, so the wrap from 1 to
            // -1 makes no jump; at s = 0.9 the result is still about 0.83.
            const double s = 2.0 * p - 1.0;
            return static_cast<float>(s * (1.0 - std::pow(std::abs(s), 24.0)));
        }
    }
    return 0.0f;
}

void playKick(Track& t, std::size_t at, float vol, Noise& noise) {
    double phase = 0;
    const std::size_t n = samplesOf(0.35f);
    for (std::size_t i = 0; i < n; ++i) {
        const float s = static_cast<float>(i) / kRate;
        const float hz = 45.0f + 110.0f * std::exp(-s * 28.0f);
        phase += static_cast<double>(hz) / kSampleRate;
        // Noise is drawn for the first 60 samples alone, so a kick advances the shared generator
        // by 60 values, while the other drums draw one for every sample they last.
        const float click = i < 60 ? noise.next() * 0.3f * (1.0f - static_cast<float>(i) / 60.0f) : 0.0f;
        t.add(at + i, vol * (oscillate(Wave::Sine, phase) * std::exp(-s * 9.0f) + click));
    }
}

void playSnare(Track& t, std::size_t at, float vol, Noise& noise) {
    double phase = 0;
    float low = 0;
    const std::size_t n = samplesOf(0.22f);
    for (std::size_t i = 0; i < n; ++i) {
        const float s = static_cast<float>(i) / kRate;
        phase += 185.0 / kSampleRate;
        const float w = noise.next();
        low += 0.35f * (w - low);
        const float body = oscillate(Wave::Sine, phase) * std::exp(-s * 30.0f) * 0.6f;
        t.add(at + i, vol * (body + (w - low * 0.6f) * std::exp(-s * 18.0f) * 0.7f));
    }
}

void playHat(Track& t, std::size_t at, float vol, Noise& noise) {
    float prev = 0;
    const std::size_t n = samplesOf(0.06f);
    for (std::size_t i = 0; i < n; ++i) {
        const float s = static_cast<float>(i) / kRate;
        const float w = noise.next();
        t.add(at + i,
              vol * (w - prev) * 0.5f * std::exp(-s * 70.0f));  // a first difference is a cheap high-pass
        prev = w;
    }
}

void playClap(Track& t, std::size_t at, float vol, Noise& noise) {
    float low = 0;
    const std::size_t n = samplesOf(0.18f);
    for (std::size_t i = 0; i < n; ++i) {
        const float s = static_cast<float>(i) / kRate;
        const float w = noise.next();
        low += 0.5f * (w - low);
        // Three quick bursts then a tail: the shape of hands clapping.
        const float burst = std::fmod(s, 0.011f) < 0.004f && s < 0.033f ? 1.0f : 0.0f;
        // Bursts of 4 ms start at 0, 11 and 22 ms; the tail takes over at 33 ms at full level. The
        // filter above keeps running through the gaps.
        const float env = s < 0.033f ? burst : std::exp(-(s - 0.033f) * 25.0f);
        t.add(at + i, vol * low * env * 0.8f);
    }
}

Instrument instrumentNamed(const std::string& name) {
    if (name == "bass") return Instrument::Bass;
    if (name == "pluck") return Instrument::Pluck;
    if (name == "pad") return Instrument::Pad;
    if (name == "bell") return Instrument::Bell;
    if (name == "lead") return Instrument::Lead;
    throw std::runtime_error("unknown instrument " + name);
}

void playNote(Track& t, std::size_t at, std::size_t length, int note, Instrument inst, float vol) {
    const float hz = noteHz(note);
    const float held = static_cast<float>(length) / kRate;
    const float release = inst == Instrument::Pad ? 0.25f : inst == Instrument::Bell ? 0.6f : 0.06f;
    // length covers the held part and the release comes on top, so a bell writes 0.6 seconds past
    // the end of its note.
    const std::size_t n = length + samplesOf(release);
    float low = 0;
    // Phases are left to grow, and oscillate takes the fraction. The bell depends on this: its
    // 2.76 multiple would jump at each cycle if phase were wrapped here.
    double phase = 0, phase2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float s = static_cast<float>(i) / kRate;
        // The release falls to about exp(-1 / 0.3), or 0.036, by the last sample. It multiplies
        // the instrument's own envelope, which keeps running.
        const float rel = s > held ? std::exp(-(s - held) / (release * 0.3f)) : 1.0f;
        float v = 0, env = 1;
        switch (inst) {
            case Instrument::Bass: {
                phase += static_cast<double>(hz) / kSampleRate;
                const float raw = oscillate(Wave::Saw, phase) * 0.6f + oscillate(Wave::Sine, phase) * 0.5f;
                low += 0.12f * (raw - low);  // one-pole low-pass keeps the bass round
                v = low * 1.6f;
                env = std::min(1.0f, s / 0.004f) * (0.7f + 0.3f * std::exp(-s * 12.0f));
                break;
            }
            case Instrument::Pluck:
                phase += static_cast<double>(hz) / kSampleRate;
                v = oscillate(Wave::Square, phase) * 0.5f + oscillate(Wave::Sine, phase * 2.0) * 0.2f;
                env = std::min(1.0f, s / 0.002f) * std::exp(-s * 9.0f);
                break;
            case Instrument::Pad:
                phase += static_cast<double>(hz) / kSampleRate;
                // At 440 Hz the second voice runs at 442.64, so the two drift in and out of step
                // about 2.6 times a second.
                phase2 += static_cast<double>(hz) * 1.006 / kSampleRate;  // slight detune for width
                v = (oscillate(Wave::Triangle, phase) + oscillate(Wave::Triangle, phase2)) * 0.35f;
                env = std::min(1.0f, s / 0.12f);
                break;
            case Instrument::Bell:
                phase += static_cast<double>(hz) / kSampleRate;
                v = oscillate(Wave::Sine, phase) * 0.6f +
                    oscillate(Wave::Sine, phase * 2.76) * 0.25f * std::exp(-s * 6.0f);
                env = std::min(1.0f, s / 0.002f) * std::exp(-s * 3.0f);
                break;
            case Instrument::Lead: {
                // Vibrato of 0.3 per cent, 5.5 times a second, applied to the phase's step so that
                // the wave stays continuous; 440 Hz swings by about 1.3 Hz.
                phase += static_cast<double>(hz) *
                         (1.0 + 0.003 * std::sin(kTwoPi * 5.5 * static_cast<double>(s))) / kSampleRate;
                const float raw = oscillate(Wave::Square, phase) * 0.45f + oscillate(Wave::Saw, phase) * 0.2f;
                low += 0.3f * (raw - low);
                v = low;
                env = std::min(1.0f, s / 0.01f) * (0.6f + 0.4f * std::exp(-s * 6.0f));
                break;
            }
        }
        t.add(at + i, vol * v * env * rel);
    }
}

void normalise(std::vector<float>& samples, float peak, bool fadeEdges) {
    float maxAbs = 0;
    for (float s : samples) maxAbs = std::max(maxAbs, std::abs(s));
    if (maxAbs > 0.0f)
        for (float& s : samples) s *= peak / maxAbs;
    if (!fadeEdges) return;
    // At most half the buffer, so that the two ramps cannot overlap in a very short sound;
    // otherwise 0.003 seconds, which is 132 samples.
    const std::size_t fade = std::min<std::size_t>(samples.size() / 2, samplesOf(0.003f));
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

}  // namespace assetgen
