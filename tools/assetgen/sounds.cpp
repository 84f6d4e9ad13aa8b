/*
 * Reads line-based descriptions of music loops and sound effects and renders them to mono float
 * samples. The readers turn a file into plain structs and refuse malformed lines; the renderers
 * mix those structs into a Track with the synth's voices and finish with normalise. Musical
 * positions come from stepStart, so the loop's length and the starts of its notes share one
 * rounding. Noise starts from fixed seeds, so the same description gives the same samples again.
 */
#include "tools/assetgen/sounds.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "tools/assetgen/description.h"
#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

double stepSeconds(const MusicDesc& m) {
    return 60.0 / m.tempo / 4.0;
}

// Rounds the distance from the start of the loop instead of adding up rounded steps, so errors do
// not pile up along the loop. At tempo 110 a step is 6013.64 samples: step 1 starts at 6014 and
// step 2 at 12027.
std::size_t stepStart(const MusicDesc& m, int step) {
    return static_cast<std::size_t>(std::llround(step * stepSeconds(m) * kSampleRate));
}

}  // namespace

// The order of lines matters: drum and note lines are checked against the steps known so far, so a
// steps line has to come before them unless the default of 16 applies.
MusicDesc readMusic(const std::string& path) {
    MusicDesc m;
    m.name = std::filesystem::path(path).stem().string();
    forEachDescriptionLine(path,
                           [&](const std::string& where, std::vector<std::string>& t, const std::string&) {
                               float volume = 1.0f;
                               // vol= may stand anywhere after the first word. It is taken out
                               // before the size checks and the joining of the drum pattern, which
                               // would otherwise count it; if it is repeated, the last one holds.
                               for (auto it = t.begin(); it != t.end();) {
                                   if (it->rfind("vol=", 0) == 0) {
                                       volume = std::stof(it->substr(4));
                                       it = t.erase(it);
                                   } else {
                                       ++it;
                                   }
                               }
                               if (t[0] == "tempo" && t.size() == 2) {
                                   m.tempo = std::stod(t[1]);
                               } else if (t[0] == "steps" && t.size() == 2) {
                                   m.steps = std::stoi(t[1]);
                               } else if (t[0] == "drum" && t.size() >= 3) {
                                   // Joining the tokens lets a pattern be spaced out for reading:
                                   // "x... o..." becomes eight steps.
                                   std::string pattern;
                                   for (std::size_t i = 2; i < t.size(); ++i) pattern += t[i];
                                   if (static_cast<int>(pattern.size()) != m.steps)
                                       fail(where, "drum pattern length differs from steps");
                                   m.drums.push_back({t[1], pattern, volume});
                               } else if (t[0] == "notes" && t.size() >= 3) {
                                   NoteLine nl{t[1], volume, {}};
                                   // Called for its exception: an unknown instrument is refused
                                   // while reading, whereas a drum's name is checked when
                                   // renderMusic plays it.
                                   instrumentNamed(t[1]);
                                   int step = 0;
                                   for (std::size_t i = 2; i < t.size(); ++i) {
                                       // "C4+E4:4" gives two notes held for four steps. A rest
                                       // moves step on but stores no event, so "C4:4 .:4 G4:8"
                                       // yields events at steps 0 and 8 and ends at 16.
                                       const auto parts = split(t[i], ':');
                                       NoteEvent e;
                                       e.step = step;
                                       e.length = parts.size() > 1 ? std::stoi(parts[1]) : 1;
                                       if (parts[0] != ".")
                                           for (const std::string& n : split(parts[0], '+'))
                                               e.notes.push_back(noteNumber(n));
                                       step += e.length;
                                       if (!e.notes.empty()) nl.events.push_back(e);
                                   }
                                   if (step != m.steps)
                                       fail(where, "note line covers " + std::to_string(step) +
                                                       " steps, not " + std::to_string(m.steps));
                                   m.notes.push_back(nl);
                               } else {
                                   fail(where, "expected tempo, steps, drum or notes");
                               }
                           });
    return m;
}

std::size_t musicFrameCount(const MusicDesc& m) {
    return stepStart(m, m.steps);
}

std::vector<float> renderMusic(const MusicDesc& m) {
    Track t;
    t.loop = true;
    // The buffer needs its final size before anything is played, because Track::add wraps tails by
    // that size.
    t.samples.assign(musicFrameCount(m), 0.0f);
    // One generator runs through the drum lines in turn, so reordering them or adding a hit
    // changes the noise in the hits rendered afterwards.
    Noise noise(0x5eed1234u);
    for (const DrumLine& d : m.drums)
        for (int s = 0; s < m.steps; ++s) {
            const char c = d.pattern[static_cast<std::size_t>(s)];
            if (c == '.') continue;
            const float vol = d.volume * (c == 'x' ? 1.0f : 0.55f);
            const std::size_t at = stepStart(m, s);
            if (d.drum == "kick")
                playKick(t, at, vol, noise);
            else if (d.drum == "snare")
                playSnare(t, at, vol, noise);
            else if (d.drum == "hat")
                playHat(t, at, vol, noise);
            else if (d.drum == "clap")
                playClap(t, at, vol, noise);
            else
                throw std::runtime_error(m.name + ": unknown drum " + d.drum);
        }
    for (const NoteLine& nl : m.notes) {
        const Instrument inst = instrumentNamed(nl.instrument);
        for (const NoteEvent& e : nl.events) {
            const std::size_t at = stepStart(m, e.step);
            // Taking the difference of two rounded starts makes a note end exactly where the next
            // step begins; its release rings on past that point.
            const std::size_t len = stepStart(m, e.step + e.length) - at;
            for (int note : e.notes) playNote(t, at, len, note, inst, nl.volume);
        }
    }
    // No fade here, as it would put a dip where the loop meets its own beginning. The peak is
    // scaled to 0.85, so the volumes set the balance between lines, not the final loudness.
    normalise(t.samples, 0.85f, false);
    return t.samples;
}

// The flag open marks an effect still waiting for its end line. Layers go to the latest effect, so
// tone and noise are refused outside one, and so is an effect line inside another.
std::vector<EffectDesc> readEffects(const std::string& path) {
    std::vector<EffectDesc> out;
    bool open = false;
    forEachDescriptionLine(path,
                           [&](const std::string& where, std::vector<std::string>& t, const std::string&) {
                               if (t[0] == "effect" && t.size() == 3 && !open) {
                                   out.push_back({t[1], std::stof(t[2]), {}});
                                   open = true;
                               } else if (t[0] == "end" && open) {
                                   open = false;
                               } else if ((t[0] == "tone" || t[0] == "noise") && open) {
                                   EffectLayer l;
                                   l.noise = t[0] == "noise";
                                   for (std::size_t i = 1; i < t.size(); ++i) {
                                       const auto eq = t[i].find('=');
                                       if (eq == std::string::npos) fail(where, "expected KEY=VALUE");
                                       const std::string k = t[i].substr(0, eq), v = t[i].substr(eq + 1);
                                       if (k == "wave")
                                           l.wave = v;
                                       else if (k == "start")
                                           l.start = std::stof(v);
                                       else if (k == "length")
                                           l.length = std::stof(v);
                                       else if (k == "from")
                                           l.from = std::stof(v);
                                       else if (k == "to")
                                           l.to = std::stof(v);
                                       else if (k == "vol")
                                           l.volume = std::stof(v);
                                       else if (k == "attack")
                                           l.attack = std::stof(v);
                                       else if (k == "decay")
                                           l.decay = std::stof(v);
                                       else
                                           fail(where, "unknown key " + k);
                                   }
                                   out.back().layers.push_back(l);
                               } else {
                                   fail(where, "expected effect NAME SECONDS, tone, noise or end");
                               }
                           });
    // An unclosed effect shows up when the lines run out, so this error names the file alone.
    if (open) fail(path, "missing end");
    return out;
}

// Layers are mixed into a buffer of the effect's own length; what they write beyond it is dropped,
// as this Track does not loop.
std::vector<float> renderEffect(const EffectDesc& e) {
    Track t;
    t.samples.assign(static_cast<std::size_t>(std::lround(e.length * static_cast<float>(kSampleRate))), 0.0f);
    Noise noise(0xC0FFEEu);
    for (const EffectLayer& l : e.layers) {
        const Wave wave = l.wave == "square"     ? Wave::Square
                          : l.wave == "saw"      ? Wave::Saw
                          : l.wave == "triangle" ? Wave::Triangle
                                                 : Wave::Sine;
        const auto start = static_cast<std::size_t>(std::lround(l.start * static_cast<float>(kSampleRate)));
        const auto n = static_cast<std::size_t>(std::lround(l.length * static_cast<float>(kSampleRate)));
        double phase = 0;
        float low = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(kSampleRate);
            const float f = static_cast<float>(i) / static_cast<float>(n);
            // Equal times cover equal pitch ratios: a sweep from 880 to 220 passes 440 halfway.
            // The formula needs from and to above zero, for noise layers too.
            const float hz = l.from * std::pow(l.to / l.from, f);  // exponential sweeps sound even to the ear
            float env = l.attack > 0.0f ? std::min(1.0f, s / l.attack) : 1.0f;
            if (l.decay > 0.0f) env *= std::exp(-s / l.decay);
            env *= std::min(1.0f, (1.0f - f) * 40.0f);  // no click where the layer stops
            float v;
            if (l.noise) {
                // Coefficient of a one-pole low-pass with its cut-off at hz; at 440 it is about
                // 0.061, so low follows the noise slowly. It is worked out per sample because the
                // cut-off sweeps.
                const float k =
                    1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / static_cast<float>(kSampleRate));
                low += k * (noise.next() - low);
                v = low;
            } else {
                // Adding up small steps keeps the pitch on the sweep; multiplying the changing hz
                // by the elapsed time would bend it away.
                phase += static_cast<double>(hz) / kSampleRate;
                v = oscillate(wave, phase);
            }
            t.add(start + i, l.volume * env * v);
        }
    }
    normalise(t.samples, 0.8f, true);
    return t.samples;
}

}  // namespace assetgen
