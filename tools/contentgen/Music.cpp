/*
 * Synthesises four looping stereo tunes and hands their samples to Output as WAV data. A song sets
 * up a Loop from a tempo and a bar count, then walks its bars: instrument functions render single
 * notes into mono buffers, and Loop::Add mixes them in at a beat position, with a share going to a
 * mono reverb send. After the last note, Reverb turns the send into stereo ambience, and
 * Interleaved then measures the finished mix and scales it, so these steps must run in that order.
 * Noise takes fixed seeds, not the clock.
 */
#include "tools/contentgen/Music.h"

#include "tools/contentgen/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace Contentgen {
namespace {

using Synth::Adsr;
using Synth::NoteHz;
using Synth::RATE;
using Synth::Wave;

constexpr double TAU = 6.283185307179586;

// A stereo loop: notes past the end wrap to the start, so the loop is seamless.
class Loop {
public:
    // Members initialise in declaration order, so beat must stay declared before length, and
    // length before the buffers sized from it. Positions are whole frames: 120 bpm at 44.1 kHz
    // gives 22050 frames a beat, and 8 bars of 4 beats give 705600, or 16 seconds. The four tempos
    // used below divide evenly; another one could truncate and run slightly fast.
    Loop(int bpm, int bars)
        : beat(60 * RATE / bpm), length(beat * 4 * bars), left(length), right(length), send(length) {}

    int Beat() const { return beat; }
    float BeatSeconds() const { return static_cast<float>(beat) / RATE; }

    // Mixes one rendered note into the dry channels and, before panning, into the send. beatPos
    // must not be negative, because % keeps the sign and the index would leave the buffers. Pan
    // runs from -1 (left) to 1 (right); beyond that one of the square roots yields NaN.
    void Add(float beatPos, const std::vector<float>& mono, float gain, float pan, float reverb) {
        const int start = static_cast<int>(std::lround(beatPos * static_cast<float>(beat)));
        // Equal-power panning: the squares of gl and gr add up to gain squared. At pan 0 both are
        // about 0.707 of gain, at pan 0.4 they are about 0.548 and 0.837.
        const float gl = gain * std::sqrt(0.5f * (1.0f - pan)), gr = gain * std::sqrt(0.5f * (1.0f + pan));
        for (size_t i = 0; i < mono.size(); ++i) {
            // The modulo carries a tail over the seam. In Song1 a bell at beat 31.5 starts at
            // frame 926100 and lasts about 46305 frames, while the loop holds 940800, so roughly
            // the last 31600 land at the start.
            const auto k = static_cast<size_t>((start + static_cast<long>(i)) % length);
            left[k] += mono[i] * gl;
            right[k] += mono[i] * gr;
            send[k] += mono[i] * gain * reverb;
        }
    }

    // Schroeder reverb run twice round the loop so its state at the seam is the steady one.
    void Reverb(float wet) {
        // Delay lengths in samples. The right combs are 23 longer than the left ones, so the same
        // mono send comes back differently on the two sides.
        static constexpr std::array<int, 4> COMBS_L{1557, 1617, 1491, 1422};
        static constexpr std::array<int, 4> COMBS_R{1580, 1640, 1514, 1445};
        static constexpr std::array<int, 2> ALLPASS{556, 441};
        auto run = [&](const std::array<int, 4>& combs, std::vector<float>& outCh) {
            std::vector<std::vector<float>> cb;
            for (int n : combs) {
                cb.emplace_back(static_cast<size_t>(n), 0.0f);
            }
            std::vector<std::vector<float>> ap;
            for (int n : ALLPASS) {
                ap.emplace_back(static_cast<size_t>(n), 0.0f);
            }
            std::vector<size_t> ci(4, 0), ai(2, 0);
            std::vector<float> damp(4, 0.0f);
            // The first pass writes no output; it leaves the echoes of the loop's end in the delay
            // lines, and the second pass plays them under the beginning. One warm-up is enough:
            // losing 18 % on a trip of some 1500 samples, echoes fall by 60 dB in about 1.2
            // seconds, while the shortest song lasts 16.
            for (int pass = 0; pass < 2; ++pass) {
                for (size_t i = 0; i < send.size(); ++i) {
                    const float x = send[i] * 0.25f;
                    float y = 0;
                    for (size_t c = 0; c < 4; ++c) {
                        const float out = cb[c][ci[c]];
                        // A one-pole low-pass in the feedback path makes high tones die sooner
                        // than low ones. Its weights add up to 1, so the feedback gain stays at or
                        // below 0.82; at 1 or more the echoes would not die away.
                        damp[c] = out * 0.6f + damp[c] * 0.4f;
                        cb[c][ci[c]] = x + damp[c] * 0.82f;
                        ci[c] = (ci[c] + 1) % cb[c].size();
                        y += out;
                    }
                    for (size_t a = 0; a < 2; ++a) {
                        const float buf = ap[a][ai[a]];
                        const float o = -y + buf;
                        ap[a][ai[a]] = y + buf * 0.5f;
                        ai[a] = (ai[a] + 1) % ap[a].size();
                        y = o;
                    }
                    if (pass == 1) {
                        outCh[i] += y * wet;
                    }
                }
            }
        };
        run(COMBS_L, left);
        run(COMBS_R, right);
    }

    std::vector<float> Interleaved(float peak) const {
        float m = 0;
        for (size_t i = 0; i < left.size(); ++i) {
            m = std::max({m, std::abs(left[i]), std::abs(right[i])});
        }
        // Gentle saturation, then the peak; both memoryless so the seam stays clean.
        const float drive = 1.1f / std::max(m, 1e-6f);
        // drive * m is 1.1, so the loudest sample lands on peak. For a peak of 0.8, a sample at
        // half the maximum becomes tanh(0.55) / tanh(1.1) * 0.8, about 0.5 instead of 0.4, so
        // quieter parts gain level against the loudest ones.
        const float norm = peak / std::tanh(drive * m);
        std::vector<float> out(left.size() * 2);
        for (size_t i = 0; i < left.size(); ++i) {
            out[2 * i] = std::tanh(left[i] * drive) * norm;
            out[2 * i + 1] = std::tanh(right[i] * drive) * norm;
        }
        return out;
    }

private:
    int beat;
    int length;
    // left and right hold the dry mix until Reverb adds to them. Reverb reads send without
    // clearing it, so a second call would add the ambience again.
    std::vector<float> left, right, send;
};

// ---- Instruments: each renders one note as a mono buffer.

std::vector<float> Render(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * RATE), 0.0f);
}

std::vector<float> Lead(float midi, float hold, float duty, Wave wave = Wave::SQUARE) {
    const Adsr env{0.006f, 0.12f, 0.65f, 0.12f};
    std::vector<float> v = Render(env.Length(hold));
    const float hz = NoteHz(midi);
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        // Vibrato of 0.4 % at 5.5 Hz, faded in between 0.1 and 0.3 seconds, so short notes such as
        // the 0.075 s arpeggio steps of Song0 keep a steady pitch while held.
        const float vib = 1.0f + 0.004f * std::sin(static_cast<float>(TAU) * 5.5f * t) *
                                     std::clamp((t - 0.1f) / 0.2f, 0.0f, 1.0f);
        const float dt = hz * vib / RATE;
        v[i] = Synth::Oscillator(wave, phase, dt, duty) * env.At(t, hold);
        // The pitch moves, so phase is summed sample by sample; multiplying t by the current
        // frequency would make the wave jump. It counts cycles, not radians, and is a double to
        // keep rounding errors from piling up.
        phase += dt;
    }
    return v;
}

std::vector<float> Bass(float midi, float hold, Wave wave, float cutoff) {
    const Adsr env{0.004f, 0.15f, 0.7f, 0.06f};
    std::vector<float> v = Render(env.Length(hold));
    const float hz = NoteHz(midi);
    Synth::Filter f;
    f.Set(cutoff, 1.2f);
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float dt = hz / RATE;
        v[i] = f.LowPass(Synth::Oscillator(wave, phase, dt, 0.5f)) * env.At(t, hold);
        phase += dt;
    }
    return v;
}

// Three saws per chord tone feed one shared filter. The chord must hold at least one tone, since
// the output is divided by the number of oscillators: 9 for a triad, 12 for a seventh chord.
std::vector<float> Pad(const std::vector<float>& chord, float hold) {
    const Adsr env{0.6f, 0.5f, 0.8f, 0.9f};
    std::vector<float> v = Render(env.Length(hold));
    Synth::Filter f;
    f.Set(1400.0f, 0.8f);
    std::vector<double> phases(chord.size() * 3, 0.0);
    for (size_t i = 0; i < v.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        float x = 0;
        for (size_t n = 0; n < chord.size(); ++n) {
            for (int d = 0; d < 3; ++d) {
                // Detunes the three saws by -0.08, 0 and +0.08 semitones: tone 60 sounds as 59.92,
                // 60 and 60.08, and the slow beating between them thickens the chord.
                const float hz = NoteHz(chord[n] + 0.08f * static_cast<float>(d - 1));
                const float dt = hz / RATE;
                x += Synth::Oscillator(Wave::SAW, phases[n * 3 + static_cast<size_t>(d)], dt);
                phases[n * 3 + static_cast<size_t>(d)] += dt;
            }
        }
        v[i] = f.LowPass(x) * env.At(t, hold) / static_cast<float>(chord.size() * 3);
    }
    return v;
}

// Two-operator FM: a sine at ratio times the note's pitch bends the phase of a sine at the pitch
// itself. decay is the time in seconds in which the level falls to 1/e, and three of them are
// rendered.
std::vector<float> Bell(float midi, float decay, float ratio = 3.5f, float index = 1.6f) {
    std::vector<float> v = Render(decay * 3.0f);
    const double hz = NoteHz(midi);
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The 2 ms ramp avoids a click at the start. The same envelope scales the modulation
        // below, so a bell begins bright and mellows as it fades.
        const double e = std::exp(-t / decay) * std::min(1.0, t / 0.002);
        const double mod = std::sin(TAU * hz * ratio * t) * index * e;
        v[i] = static_cast<float>(std::sin(TAU * hz * t + mod) * e);
    }
    return v;
}

std::vector<float> Kick(float punch) {
    std::vector<float> v = Render(0.35f);
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        // The pitch drops from 155 Hz towards 45 Hz and is about 50.5 Hz after 0.1 s. As in Lead,
        // a moving pitch needs a summed phase.
        const float hz = 45.0f + 110.0f * std::exp(-t * 30.0f);
        phase += hz / RATE;
        v[i] = static_cast<float>(std::sin(TAU * phase)) * std::exp(-t * 9.0f) * punch;
    }
    return v;
}

// Band-passed noise gives the rattle and a 190 Hz sine the drum body, which fades faster. tone
// scales the body alone. Callers pass a different seed for each hit, so the noise does not repeat.
std::vector<float> Snare(std::uint64_t seed, float tone) {
    std::vector<float> v = Render(0.22f);
    Random rng(seed);
    Synth::Filter f;
    f.Set(3500.0f, 1.0f);
    for (size_t i = 0; i < v.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float n = f.BandPass(rng.Unit() * 2.0f - 1.0f) * std::exp(-t * 22.0f);
        const float body = std::sin(static_cast<float>(TAU) * 190.0f * t) * std::exp(-t * 35.0f) * tone;
        v[i] = n * 1.4f + body;
    }
    return v;
}

// The decay is tied to length: at t = length the noise is down to e^-4, about 2 %, and the extra
// 10 ms lets it fall further. length must be above zero.
std::vector<float> Hat(std::uint64_t seed, float length) {
    std::vector<float> v = Render(length + 0.01f);
    Random rng(seed);
    Synth::Filter f;
    f.Set(7000.0f, 1.0f);
    for (size_t i = 0; i < v.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        v[i] = f.HighPass(rng.Unit() * 2.0f - 1.0f) * std::exp(-t * 4.0f / length);
    }
    return v;
}

struct Note {
    float beat, length, midi;
};

// Chord as MIDI notes of its root position in octave 4..5.
struct Chord {
    float root;                // MIDI of the root, around 48..59
    std::vector<float> tones;  // intervals above the root
};

Chord Major(float r) {
    return {r, {0, 4, 7}};
}
Chord Minor(float r) {
    return {r, {0, 3, 7}};
}
Chord Maj7(float r) {
    return {r, {0, 4, 7, 11}};
}
Chord Min7(float r) {
    return {r, {0, 3, 7, 10}};
}

// octave is an offset in semitones: Major(48) with 12 gives 60, 64, 67.
std::vector<float> Voicing(const Chord& c, float octave) {
    std::vector<float> v;
    for (float t : c.tones) {
        v.push_back(c.root + t + octave);
    }
    return v;
}

// Holds a note for 90 % of its written length, which leaves a gap between repeated pitches: one
// beat at 120 bpm is held 0.45 s. The list needs no sorting, as Add takes absolute positions.
void Melody(Loop& loop, const std::vector<Note>& notes, float duty, float gain, float pan,
            Wave wave = Wave::SQUARE) {
    const float bs = loop.BeatSeconds();
    for (const Note& n : notes) {
        loop.Add(n.beat, Lead(n.midi, n.length * bs * 0.9f, duty, wave), gain, pan, 0.35f);
    }
}

// ---- bj0: bright and upbeat, C major, 120 bpm.
std::vector<float> Song0() {
    Loop loop(120, 8);
    const float bs = loop.BeatSeconds();
    // One chord per bar, indexed without a check, so this list must grow with the bar count.
    const std::vector<Chord> chords{Major(48), Major(55), Minor(57), Major(53),
                                    Major(48), Major(55), Major(53), Major(55)};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[static_cast<size_t>(bar)];
        const float b0 = static_cast<float>(bar * 4);
        for (int e = 0; e < 8; ++e) {
            // Eighth notes alternate between an octave below the chord root and the root itself,
            // 36 and 48 in the first bar.
            const float root = c.root - 12.0f + ((e % 2) ? 12.0f : 0.0f);
            loop.Add(b0 + 0.5f * static_cast<float>(e), Bass(root, bs * 0.4f, Wave::TRIANGLE, 2500.0f), 0.55f,
                     0.0f, 0.0f);
        }
        const std::vector<float> v = Voicing(c, 24.0f);
        for (int s = 0; s < 16; ++s) {
            // Sixteenths cycle through the chord, and the second and fourth beats are lifted an
            // octave. The cycle does not restart on a beat: bar 0 begins 72, 76, 79, 72, then 88,
            // 91, 84, 88.
            const float n = v[static_cast<size_t>(s) % v.size()] + ((s / 4) % 2 ? 12.0f : 0.0f);
            loop.Add(b0 + 0.25f * static_cast<float>(s), Lead(n, bs * 0.15f, 0.125f), 0.07f,
                     (s % 2) ? 0.4f : -0.4f, 0.5f);
        }
        loop.Add(b0, Pad(Voicing(c, 12.0f), bs * 3.8f), 0.35f, 0.0f, 0.6f);
        for (int b = 0; b < 4; ++b) {
            loop.Add(b0 + static_cast<float>(b), Kick(1.0f), 0.7f, 0.0f, 0.0f);
            if (b % 2 == 1) {
                loop.Add(b0 + static_cast<float>(b), Snare(static_cast<std::uint64_t>(bar * 4 + b), 0.5f),
                         0.35f, 0.1f, 0.3f);
            }
            loop.Add(b0 + static_cast<float>(b) + 0.5f,
                     Hat(static_cast<std::uint64_t>(300 + bar * 4 + b), 0.05f), 0.12f, 0.3f, 0.1f);
        }
    }
    const std::vector<Note> lead{{0, 1, 76},      {1, 1, 79},  {2, 1.5, 84},  {3.5, 0.5, 83},  {4, 1, 81},
                                 {5, 1, 79},      {6, 2, 74},  {8, 1, 72},    {9, 1, 76},      {10, 1.5, 81},
                                 {11.5, 0.5, 79}, {12, 1, 77}, {13, 1, 76},   {14, 2, 72},     {16, 0.5, 76},
                                 {16.5, 0.5, 77}, {17, 1, 79}, {18, 1, 84},   {19, 1, 79},     {20, 1, 83},
                                 {21, 1, 81},     {22, 1, 79}, {23, 1, 74},   {24, 1, 77},     {25, 1, 81},
                                 {26, 1, 84},     {27, 1, 81}, {28, 1.5, 79}, {29.5, 0.5, 77}, {30, 1, 74},
                                 {31, 1, 71}};
    Melody(loop, lead, 0.5f, 0.16f, -0.1f);
    loop.Reverb(0.35f);
    return loop.Interleaved(0.8f);
}

// ---- bj1: dreamy and calm, D major, 90 bpm.
std::vector<float> Song1() {
    Loop loop(90, 8);
    const float bs = loop.BeatSeconds();
    // The two chords spelled out on root 57 have no helper: the first is a major triad with an
    // added sixth, the second a seventh chord with the fourth in place of the third.
    const std::vector<Chord> chords{Maj7(50), Min7(47), Maj7(55), {57, {0, 4, 7, 9}},
                                    Maj7(50), Min7(54), Maj7(55), {57, {0, 5, 7, 10}}};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[static_cast<size_t>(bar)];
        const float b0 = static_cast<float>(bar * 4);
        loop.Add(b0, Pad(Voicing(c, 12.0f), bs * 3.9f), 0.5f, 0.0f, 0.8f);
        loop.Add(b0, Bass(c.root - 12.0f, bs * 2.5f, Wave::TRIANGLE, 900.0f), 0.6f, 0.0f, 0.1f);
        loop.Add(b0 + 2.5f, Bass(c.root - 12.0f, bs * 1.3f, Wave::TRIANGLE, 900.0f), 0.5f, 0.0f, 0.1f);
        const std::vector<float> v = Voicing(c, 24.0f);
        // Chord positions for the eight eighth notes. Index 3 relies on four-tone chords; for a
        // triad the modulo would fold it back to the root. Bar 0 plays 74, 78, 81, 85, 81, 78, 85,
        // 78.
        const int order[8] = {0, 1, 2, 3, 2, 1, 3, 1};
        for (int e = 0; e < 8; ++e) {
            const float n = v[static_cast<size_t>(order[e]) % v.size()];
            loop.Add(b0 + 0.5f * static_cast<float>(e), Bell(n, 0.35f, 2.0f, 1.0f), 0.12f,
                     (e % 2) ? 0.5f : -0.5f, 0.8f);
        }
        loop.Add(b0, Kick(0.8f), 0.45f, 0.0f, 0.1f);
        loop.Add(b0 + 2.5f, Kick(0.6f), 0.35f, 0.0f, 0.1f);
        loop.Add(b0 + 2.0f, Snare(static_cast<std::uint64_t>(500 + bar), 0.2f), 0.16f, 0.0f, 0.7f);
        for (int s = 0; s < 16; ++s) {
            loop.Add(b0 + 0.25f * static_cast<float>(s),
                     Hat(static_cast<std::uint64_t>(600 + bar * 16 + s), 0.03f), (s % 2) ? 0.035f : 0.06f,
                     0.4f, 0.2f);
        }
    }
    const std::vector<Note> lead{{0, 3, 78},  {3, 1, 76},  {4, 2, 74},  {6, 2, 78},  {8, 4, 79},
                                 {12, 2, 81}, {14, 2, 76}, {16, 3, 78}, {19, 1, 81}, {20, 2, 85},
                                 {22, 2, 81}, {24, 3, 83}, {27, 1, 81}, {28, 4, 79}};
    const float bsec = loop.BeatSeconds();
    for (const Note& n : lead) {
        // A melody note sounds twice, as a bell and as a triangle voice. The bell rings longer on
        // long notes: 3 beats at 90 bpm are 2 s, which gives a decay of 0.8 s.
        loop.Add(n.beat, Bell(n.midi, 0.3f + 0.25f * n.length * bsec, 1.0f, 0.8f), 0.2f, 0.0f, 0.9f);
        loop.Add(n.beat, Lead(n.midi, n.length * bsec * 0.9f, 0.5f, Wave::TRIANGLE), 0.12f, 0.0f, 0.7f);
    }
    loop.Reverb(0.6f);
    return loop.Interleaved(0.75f);
}

// ---- bj2: driving and tense, A minor, 140 bpm.
std::vector<float> Song2() {
    Loop loop(140, 12);
    const float bs = loop.BeatSeconds();
    // Bars 5 to 8 repeat the chords of bars 1 to 4, so the riff below fits both times; the last
    // four bars carry the turn.
    const std::vector<Chord> chords{Minor(57), Major(53), Major(48), Major(55), Minor(57), Major(53),
                                    Major(48), Major(55), Minor(50), Major(53), Major(52), Major(52)};
    for (int bar = 0; bar < 12; ++bar) {
        const Chord& c = chords[static_cast<size_t>(bar)];
        const float b0 = static_cast<float>(bar * 4);
        for (int e = 0; e < 8; ++e) {
            const float root = c.root - 24.0f + ((e % 2) ? 12.0f : 0.0f);
            loop.Add(b0 + 0.5f * static_cast<float>(e), Bass(root, bs * 0.35f, Wave::SAW, 1200.0f), 0.5f,
                     0.0f, 0.0f);
        }
        const std::vector<float> v = Voicing(c, 12.0f);
        for (int s = 0; s < 16; ++s) {
            const size_t idx = static_cast<size_t>(s % 3 == 2 ? 2 : s % 3);
            // Here the octave lift covers the second half of each group of eight steps: bar 0
            // begins 69, 72, 76, 69, then 84, 88, 81, 84.
            const float n = v[idx % v.size()] + ((s % 8) >= 4 ? 12.0f : 0.0f);
            loop.Add(b0 + 0.25f * static_cast<float>(s), Lead(n, bs * 0.12f, 0.25f), 0.06f,
                     (s % 2) ? 0.5f : -0.5f, 0.3f);
        }
        for (int b = 0; b < 4; ++b) {
            loop.Add(b0 + static_cast<float>(b), Kick(1.1f), 0.75f, 0.0f, 0.0f);
            if (b % 2 == 1) {
                // The seed bases 700, 800 and 900 lie further apart than the song's 48 beats, so
                // no two noise hits in it share a seed.
                loop.Add(b0 + static_cast<float>(b),
                         Snare(static_cast<std::uint64_t>(700 + bar * 4 + b), 0.6f), 0.42f, 0.0f, 0.25f);
            }
            loop.Add(b0 + static_cast<float>(b) + 0.5f,
                     Hat(static_cast<std::uint64_t>(800 + bar * 4 + b), 0.12f), 0.12f, -0.3f, 0.1f);
            loop.Add(b0 + static_cast<float>(b), Hat(static_cast<std::uint64_t>(900 + bar * 4 + b), 0.03f),
                     0.07f, 0.3f, 0.0f);
        }
        if (bar >= 8) {
            loop.Add(b0, Pad(Voicing(c, 12.0f), bs * 3.8f), 0.35f, 0.0f, 0.5f);
        }
    }
    // Riff over the first eight bars (played twice the same way), a rising line over the turn.
    std::vector<Note> lead;
    const std::vector<Note> riff{
        {0, 0.5, 81}, {0.5, 0.5, 84}, {1, 0.5, 88}, {1.5, 1, 86}, {2.5, 0.5, 84},  {3, 1, 81},
        {4, 0.5, 77}, {4.5, 0.5, 81}, {5, 0.5, 84}, {5.5, 1, 86}, {6.5, 0.5, 84},  {7, 1, 81},
        {8, 0.5, 79}, {8.5, 0.5, 84}, {9, 0.5, 88}, {9.5, 1, 91}, {10.5, 0.5, 88}, {11, 1, 84},
        {12, 1, 83},  {13, 1, 79},    {14, 1, 74},  {15, 1, 79}};
    for (int rep = 0; rep < 2; ++rep) {
        // Copied by value, so shifting the beat leaves riff untouched for the next round, where
        // the note on beat 3 moves to beat 19.
        for (Note n : riff) {
            n.beat += 16.0f * static_cast<float>(rep);
            lead.push_back(n);
        }
    }
    const std::vector<Note> turn{{32, 1, 74},     {33, 1, 77}, {34, 1, 81}, {35, 1, 86}, {36, 1.5, 84},
                                 {37.5, 0.5, 81}, {38, 2, 77}, {40, 1, 76}, {41, 1, 80}, {42, 1, 83},
                                 {43, 1, 88},     {44, 2, 86}, {46, 1, 83}, {47, 1, 80}};
    lead.insert(lead.end(), turn.begin(), turn.end());
    Melody(loop, lead, 0.5f, 0.14f, 0.1f, Wave::SAW);
    loop.Reverb(0.3f);
    return loop.Interleaved(0.8f);
}

// ---- bj3: playful and bouncy, F major, 105 bpm with a swing.
std::vector<float> Song3() {
    Loop loop(105, 8);
    const float bs = loop.BeatSeconds();
    // Measured in beats: swung events come 2016 frames, or about 46 ms, late at this tempo.
    const float swing = 0.08f;
    const std::vector<Chord> chords{Major(53), Minor(50), Minor(55), Major(48),
                                    Major(53), Minor(50), Major(58), Major(48)};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[static_cast<size_t>(bar)];
        const float b0 = static_cast<float>(bar * 4);
        for (int b = 0; b < 4; ++b) {
            const float n = c.root - 12.0f + ((b % 2) ? 7.0f : 0.0f);
            loop.Add(b0 + static_cast<float>(b), Bass(n, bs * 0.3f, Wave::SQUARE, 700.0f), 0.5f, 0.0f, 0.0f);
            for (float t : Voicing(c, 12.0f)) {
                loop.Add(b0 + static_cast<float>(b) + 0.5f + swing, Bell(t, 0.12f, 4.0f, 0.6f), 0.08f, 0.3f,
                         0.3f);
            }
            loop.Add(b0 + static_cast<float>(b), Hat(static_cast<std::uint64_t>(1000 + bar * 4 + b), 0.04f),
                     0.08f, -0.4f, 0.0f);
            loop.Add(b0 + static_cast<float>(b) + 0.5f + swing,
                     Hat(static_cast<std::uint64_t>(1100 + bar * 4 + b), 0.03f), 0.06f, -0.4f, 0.0f);
        }
        loop.Add(b0, Kick(0.9f), 0.6f, 0.0f, 0.0f);
        loop.Add(b0 + 2.0f, Kick(0.9f), 0.55f, 0.0f, 0.0f);
        loop.Add(b0 + 1.0f, Snare(static_cast<std::uint64_t>(1200 + bar), 0.4f), 0.3f, 0.0f, 0.2f);
        loop.Add(b0 + 3.0f, Snare(static_cast<std::uint64_t>(1300 + bar), 0.4f), 0.3f, 0.0f, 0.2f);
    }
    // Short alias for the table below. Onsets on a half beat add it, which keeps the melody
    // together with the swung bells and hats, while whole beats stay in place.
    const float s = swing;
    const std::vector<Note> lead{
        {0, 0.5, 77},         {0.5f + s, 0.5, 81},  {1, 0.5, 84},         {1.5f + s, 0.5, 81}, {2, 1, 86},
        {3, 1, 84},           {4, 0.5, 81},         {4.5f + s, 0.5, 77},  {5, 1, 74},          {6, 2, 77},
        {8, 0.5, 79},         {8.5f + s, 0.5, 82},  {9, 0.5, 86},         {9.5f + s, 0.5, 82}, {10, 1, 79},
        {11, 1, 76},          {12, 1.5, 79},        {13.5f + s, 0.5, 77}, {14, 2, 76},         {16, 0.5, 77},
        {16.5f + s, 0.5, 81}, {17, 0.5, 84},        {17.5f + s, 0.5, 89}, {18, 1, 88},         {19, 1, 84},
        {20, 0.5, 86},        {20.5f + s, 0.5, 84}, {21, 1, 81},          {22, 2, 77},         {24, 1, 82},
        {25, 1, 86},          {26, 1, 89},          {27, 1, 86},          {28, 1, 84},         {29, 1, 79},
        {30, 1, 76},          {31, 1, 72}};
    for (const Note& n : lead) {
        loop.Add(n.beat, Bell(n.midi, 0.18f + 0.1f * n.length, 1.0f, 1.2f), 0.22f, -0.1f, 0.4f);
        loop.Add(n.beat, Lead(n.midi, n.length * bs * 0.7f, 0.25f), 0.06f, -0.1f, 0.3f);
    }
    loop.Reverb(0.35f);
    return loop.Interleaved(0.8f);
}

}  // namespace

void WriteMusic(Output& out) {
    // The channel count must match the left-right pairs that Interleaved returns. A failed write
    // throws and leaves the later songs unwritten.
    out.Wav("bgm/bj0", Song0(), RATE, 2);
    out.Wav("bgm/bj1", Song1(), RATE, 2);
    out.Wav("bgm/bj2", Song2(), RATE, 2);
    out.Wav("bgm/bj3", Song3(), RATE, 2);
}

}  // namespace Contentgen
