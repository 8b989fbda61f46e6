/*
 * Synthesises five looping songs from note tables and hands each to the output as stereo samples
 * with the point where its loop begins. A song function lists sections of chords, and a style
 * supplies tempo, theme and two callbacks, one for a bar of accompaniment and one for a melody
 * line. Arrange walks the sections and lets the callbacks add mono notes to a Track, which must
 * then get its reverb and be mixed down, in that order. Positions are counted in beats throughout,
 * while the instruments take durations in seconds, so every style carries its own seconds per
 * beat. Noise and melodic choices draw on seeds fixed by the song and bar, and the songs share no
 * mutable state, which lets them render on separate threads.
 */
#include "tools/contentgen/Music.h"

#include "tools/contentgen/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

namespace Contentgen {
namespace {

using Synth::Adsr;
using Synth::NoteHz;
using Synth::RATE;
using Synth::Wave;

constexpr double TAU = 6.283185307179586;

// Loudness of every track: about -15 dBFS RMS under a soft ceiling well below full scale, so
// the lossy encoding's overshoot cannot clip.
constexpr double kTargetRms = 0.178;
constexpr float kCeiling = 0.82f;

// Schroeder reverb of `send` added into `out`. Run twice round a loop, its state at the seam
// is the steady one.
void Schroeder(const std::vector<float>& send, std::vector<float>& out, float wet,
               const std::array<int, 4>& combs, int passes) {
    // The two all-pass delays run in series after the four parallel combs and smear their separate
    // echoes into a denser tail.
    static constexpr std::array<int, 2> ALLPASS{556, 441};
    std::vector<std::vector<float>> cb;
    for (int n : combs) cb.emplace_back(static_cast<size_t>(n), 0.0f);
    std::vector<std::vector<float>> ap;
    for (int n : ALLPASS) ap.emplace_back(static_cast<size_t>(n), 0.0f);
    // Read and write positions, one per delay line. They live outside the pass loop together with
    // the buffers and the damping state, so a second pass starts with the tail the first one left
    // behind.
    std::array<size_t, 4> ci{};
    std::array<size_t, 2> ai{};
    std::array<float, 4> damp{};
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < send.size(); ++i) {
            const float x = send[i] * 0.25f;
            float y = 0;
            for (size_t c = 0; c < 4; ++c) {
                const float o = cb[c][ci[c]];
                // One-pole low-pass inside the feedback path, so high frequencies die faster than
                // low ones. Its weights 0.6 and 0.4 sum to 1, so the loop gain never exceeds the
                // 0.82 of the next line; at 1 or more the tail would not decay.
                damp[c] = o * 0.6f + damp[c] * 0.4f;
                cb[c][ci[c]] = x + damp[c] * 0.82f;
                ci[c] = (ci[c] + 1) % cb[c].size();
                // Sums the value read before the slot was overwritten, which is what makes the
                // delay exactly the comb's length.
                y += o;
            }
            // Each stage feeds half of its delayed value back, so its own ringing decays, and
            // passes its result on through y to the next stage.
            for (size_t a = 0; a < 2; ++a) {
                const float buf = ap[a][ai[a]];
                const float o = -y + buf;
                ap[a][ai[a]] = y + buf * 0.5f;
                ai[a] = (ai[a] + 1) % ap[a].size();
                y = o;
            }
            // Earlier passes only warm up the delay lines. Writing them out as well would add the
            // reverb more than once.
            if (pass == passes - 1) out[i] += y * wet;
        }
    }
}

// A track: an intro heard once, then a body that loops for as long as the music plays. Notes
// of the body that ring past its end wrap to its start, so the body joins itself without a
// seam; the intro's last beat crossfades into the body's last beat, so the intro reaches the
// body's first sample exactly as the body's own end does.
class Track {
public:
    // Lengths are in frames, one frame being a left and right pair. The beat is cut to a whole
    // number of samples first, so bars and sections start on exact multiples of it; four intro
    // bars are 16 beats. The body needs at least one bar, because Add takes positions modulo its
    // length and Mix reads its last beat.
    Track(int bpm, int introBars, int bodyBars)
        : beat(60 * RATE / bpm),
          introLength(static_cast<size_t>(beat) * 4 * static_cast<size_t>(introBars)),
          bodyLength(static_cast<size_t>(beat) * 4 * static_cast<size_t>(bodyBars)),
          introBeats(static_cast<float>(introBars * 4)),
          intro(introLength),
          body(bodyLength) {}

    float BeatSeconds() const { return static_cast<float>(beat) / RATE; }
    float IntroBeats() const { return introBeats; }
    // In frames, not floats: in the interleaved result of Mix the body starts at index 2 *
    // LoopStart().
    size_t LoopStart() const { return introLength; }

    // Adds one note at a beat counted from the start of the track, which must not be negative
    // because the position becomes unsigned. The pan runs from -1 (left) to 1 (right) with
    // constant power: 0 gives each side about 0.707 of the gain, and a value outside the range
    // would take the root of a negative number. The reverb amount scales what goes to the mono
    // send.
    void Add(float beatPos, const std::vector<float>& mono, float gain, float pan, float reverb) {
        const auto start = static_cast<size_t>(std::lround(beatPos * static_cast<float>(beat)));
        const float gl = gain * std::sqrt(0.5f * (1.0f - pan)), gr = gain * std::sqrt(0.5f * (1.0f + pan));
        // The note's first sample decides its bus for the whole note, so an intro note never
        // spills into the body, where it would be heard again on every loop.
        const bool inIntro = start < introLength;
        Bus& bus = inIntro ? intro : body;
        for (size_t i = 0; i < mono.size(); ++i) {
            size_t k = start + i;
            if (inIntro) {
                if (k >= introLength) break;  // faded out by the crossfade anyway
            } else {
                // With a body of 1000 frames, a note starting at body frame 950 puts its sample 70
                // at frame 20. The modulo also folds notes longer than the body.
                k = (k - introLength) % bodyLength;
            }
            bus.left[k] += mono[i] * gl;
            bus.right[k] += mono[i] * gr;
            // The send takes the gain but not the pan, so the reverb's width comes only from the
            // different comb lengths on each side.
            bus.send[k] += mono[i] * gain * reverb;
        }
    }

    // Call once, after the last Add and before Mix: it reads the finished sends and adds into the
    // dry channels, so notes added later stay dry and a second call doubles the tail. The right
    // combs are each 23 samples longer than the left ones, which decorrelates the two sides. The
    // intro takes one pass because it starts from silence, the body two because it follows itself.
    void Reverb(float wet) {
        static constexpr std::array<int, 4> COMBS_L{1557, 1617, 1491, 1422};
        static constexpr std::array<int, 4> COMBS_R{1580, 1640, 1514, 1445};
        Schroeder(intro.send, intro.left, wet, COMBS_L, 1);
        Schroeder(intro.send, intro.right, wet, COMBS_R, 1);
        Schroeder(body.send, body.left, wet, COMBS_L, 2);
        Schroeder(body.send, body.right, wet, COMBS_R, 2);
    }

    // Interleaved stereo at the common loudness.
    std::vector<float> Mix() const {
        const size_t total = introLength + bodyLength;
        // One beat, or the whole intro if that is shorter. Without an intro the fade is 0, but
        // then no frame reaches the crossfade and its division.
        const size_t fade = std::min(static_cast<size_t>(beat), introLength);
        std::vector<float> out(total * 2);
        for (size_t t = 0; t < total; ++t) {
            float l, r;
            if (t >= introLength) {
                l = body.left[t - introLength];
                r = body.right[t - introLength];
            } else {
                l = intro.left[t];
                r = intro.right[t];
                if (t + fade >= introLength) {
                    // The weight runs from 0 to just under 1. With an intro of 1000 frames, a body
                    // of 5000 and a fade of 100, frame 950 gives 0.5, so both sides are scaled by
                    // about 0.707 and body frame 4950 is mixed in.
                    const double w = static_cast<double>(t + fade - introLength) / static_cast<double>(fade);
                    // Cosine and sine weights keep the summed power constant for unrelated
                    // signals; a linear fade would dip in the middle.
                    const auto a = static_cast<float>(std::cos(w * TAU / 4)),
                               b = static_cast<float>(std::sin(w * TAU / 4));
                    // The last intro frame maps to the last body frame, so the step to the body's
                    // first frame is the same one the loop makes each time round.
                    const size_t k = t + bodyLength - introLength;
                    l = l * a + body.left[k] * b;
                    r = r * a + body.right[k] * b;
                }
            }
            out[2 * t] = l;
            out[2 * t + 1] = r;
        }
        // Gain to the loudness under a tanh ceiling; memoryless, so the seam stays clean.
        double gain = 1;
        // The tanh lowers the level by an amount that depends on the gain, so one division would
        // miss the target. Each round measures the level after the curve and corrects the gain: a
        // measured 0.089 doubles it. The floor of 1e-9 keeps a silent track from dividing by zero.
        for (int round = 0; round < 4; ++round) {
            double energy = 0;
            for (float s : out) {
                const double y = kCeiling * std::tanh(gain * s / kCeiling);
                energy += y * y;
            }
            const double rms = std::sqrt(energy / static_cast<double>(out.size()));
            gain *= kTargetRms / std::max(rms, 1e-9);
        }
        // The same curve as in the measurement. It is almost linear for quiet samples and keeps
        // loud ones within plus or minus 0.82, whatever the gain.
        for (float& s : out) s = static_cast<float>(kCeiling * std::tanh(gain * s / kCeiling));
        return out;
    }

private:
    // Three buffers of equal length that start as silence: the dry stereo pair and the mono reverb
    // send.
    struct Bus {
        explicit Bus(size_t n) : left(n), right(n), send(n) {}
        std::vector<float> left, right, send;
    };
    // Members are initialised in the order of declaration, and the lengths are computed from the
    // beat and the buses from the lengths, so this order must stay.
    int beat;
    size_t introLength, bodyLength;
    float introBeats;
    Bus intro, body;
};

// ---- Instruments: each renders one note as a mono buffer.

std::vector<float> Render(float seconds) {
    // A silent buffer; a fraction of a sample is cut off.
    return std::vector<float>(static_cast<size_t>(seconds * RATE), 0.0f);
}

// The main melodic voice. The hold is in seconds, and the buffer is as long as the envelope
// reports for that hold. The duty is handed to the oscillator along with the wave.
std::vector<float> Lead(float midi, float hold, float duty, Wave wave = Wave::SQUARE) {
    const Adsr env{0.006f, 0.12f, 0.65f, 0.12f};
    std::vector<float> v = Render(env.Length(hold));
    const float hz = NoteHz(midi);
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        // Vibrato of 0.4 percent, about 7 cents, at 5.5 Hz. It stays off for the first 0.1 s and
        // reaches full depth at 0.3 s, so short notes sound plain.
        const float vib = 1.0f + 0.004f * std::sin(static_cast<float>(TAU) * 5.5f * t) *
                                     std::clamp((t - 0.1f) / 0.2f, 0.0f, 1.0f);
        // Cycles per sample. Summing these steps keeps the phase continuous while the vibrato
        // bends the pitch; computing it as frequency times time would make it jump.
        const float dt = hz * vib / RATE;
        v[i] = Synth::Oscillator(wave, phase, dt, duty) * env.At(t, hold);
        phase += dt;
    }
    return v;
}

// The filter comes before the envelope, so the envelope still has the last word on how the note
// fades. Each note has its own filter and inherits no ringing from the one before.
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

// Three detuned saws per chord tone through one shared low-pass. The chord must not be empty,
// since the level is divided by the number of voices; that division keeps a four-note chord as
// loud as a triad.
std::vector<float> Pad(const std::vector<float>& chord, float hold, float cutoff = 1400.0f) {
    const Adsr env{0.6f, 0.5f, 0.8f, 0.9f};
    std::vector<float> v = Render(env.Length(hold));
    Synth::Filter f;
    f.Set(cutoff, 0.8f);
    std::vector<double> phases(chord.size() * 3, 0.0);
    for (size_t i = 0; i < v.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        float x = 0;
        for (size_t n = 0; n < chord.size(); ++n) {
            for (int d = 0; d < 3; ++d) {
                // The copies sit 0.08 semitone below, on and above the tone, and their slow
                // beating gives the pad its movement. Each copy keeps its own phase at n * 3 + d.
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

// Frequency modulation with a single modulator at ratio times the note's pitch. A whole ratio
// gives harmonic partials, while the default 3.5 falls between them and sounds more metallic. The
// buffer holds three decay times, where the level is down to about 0.05; a decay of 0.5 s renders
// 1.5 s.
std::vector<float> Bell(float midi, float decay, float ratio = 3.5f, float index = 1.6f) {
    std::vector<float> v = Render(decay * 3.0f);
    const double hz = NoteHz(midi);
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The 2 ms ramp avoids a click at the start. The same envelope also scales the modulation
        // on the next line, so the tone starts bright and fades towards a pure sine.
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
        // The pitch drops from 155 Hz towards 45 Hz and is already near 50 Hz after 0.1 s. The
        // phase is accumulated for the same reason as in Lead.
        const float hz = 45.0f + 110.0f * std::exp(-t * 30.0f);
        phase += hz / RATE;
        v[i] = static_cast<float>(std::sin(TAU * phase)) * std::exp(-t * 9.0f) * punch;
    }
    return v;
}

// Band-passed noise over a 190 Hz sine that dies faster than the noise; tone sets the level of the
// sine. The seed picks the noise, so hits with different seeds don't sound like copies of one
// sample.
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

// High-passed noise that falls to about 0.02 of its level at the given length, so the cut at the
// end of the buffer is barely heard. The length must be above zero because the decay divides by
// it.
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

// ---- Harmony and melody.

struct Note {
    // Start and length are in beats, the start counted from the beginning of the section. Voices
    // convert the length to seconds when they render.
    float beat, length, midi;
};

// Chord as MIDI notes of its root position in octave 4..5.
struct Chord {
    // The helpers below cover the common chords, and the songs write others in place: {57, {0, 5,
    // 7, 10}} is A with a suspended fourth and a minor seventh.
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

// The octave is given in semitones, not octaves: Major(48) with 24 gives 72, 76 and 79.
std::vector<float> Voicing(const Chord& c, float octave) {
    std::vector<float> v;
    for (float t : c.tones) v.push_back(c.root + t + octave);
    return v;
}

// Compares pitch classes, so the octave doesn't matter. For root 48, tone 7 and note 79 the sum is
// 79 - 48 - 7 + 120 = 144, a multiple of 12, hence a match. The 120 keeps the argument positive,
// as fmod keeps the sign of a negative one and would let it pass the test.
bool InChord(const Chord& c, float midi) {
    for (float t : c.tones)
        if (std::fmod(midi - c.root - t + 120.0f, 12.0f) < 0.01f) return true;
    return false;
}

// Chord (or scale) tones between lo and hi.
std::vector<float> Tones(const Chord& c, float lo, float hi) {
    std::vector<float> v;
    // Steps by semitones from lo, so lo must be a whole number to hit any tone. The result is
    // ascending, and empty if no tone lies in the range.
    for (float m = lo; m <= hi; m += 1)
        if (InChord(c, m)) v.push_back(m);
    return v;
}

// The list must not be empty. On a tie the earlier entry wins, which for the ascending lists from
// Tones is the lower one: 74 between 72 and 76 gives 72.
float Nearest(const std::vector<float>& tones, float midi) {
    float best = tones.front();
    for (float t : tones)
        if (std::abs(t - midi) < std::abs(best - midi)) best = t;
    return best;
}

// The theme again with its own turns: some long notes split into a note and a neighbouring
// chord tone, some notes move to another tone of their chord, a few phrases an octave up.
std::vector<Note> Vary(const std::vector<Note>& theme, const std::vector<Chord>& chords, std::uint64_t seed,
                       float octaveChance) {
    // One generator serves all the choices, and the number of draws depends on the branch taken.
    // Changing a threshold or a theme note therefore alters everything after it in the variation.
    Random rng(seed);
    std::vector<Note> out;
    bool up = false;
    int phrase = -1;
    for (const Note& n : theme) {
        // One chord per bar of four beats: beat 13 falls in bar 3. The modulo repeats the chords
        // if the theme is longer than the section.
        const Chord& c = chords[static_cast<size_t>(n.beat / 4) % chords.size()];
        const int p = static_cast<int>(n.beat / 8);
        // A phrase is two bars, and the octave is drawn once for it so the shift never breaks up a
        // phrase. This relies on the theme being sorted by beat; starting at -1 makes the first
        // note draw too.
        if (p != phrase) {
            phrase = p;
            up = rng.Unit() < octaveChance;
        }
        const float shift = up ? 12.0f : 0.0f;
        // The window surrounds the unshifted pitch, and the octave shift is added only on output,
        // so the choice of tones doesn't depend on it.
        const std::vector<float> tones = Tones(c, n.midi - 7, n.midi + 7);
        // A single draw picks the treatment. Notes of a beat or more split below 0.4 and may move
        // from 0.4 to 0.6; shorter notes may move anywhere below 0.6. Only chord tones move, so
        // passing notes keep their place in the line.
        const float r = rng.Unit();
        if (n.length >= 1 && r < 0.4f && !tones.empty()) {
            const float half = n.length / 2;
            float other = tones[static_cast<size_t>(rng.Int(0, static_cast<int>(tones.size()) - 1))];
            // A split into two equal pitches would only repeat the note. For 76 over C major the
            // target is 79, itself a chord tone, so the second half goes there.
            if (other == n.midi) other = Nearest(tones, n.midi + 3);
            out.push_back({n.beat, half, n.midi + shift});
            out.push_back({n.beat + half, half, other + shift});
        } else if (r < 0.6f && !tones.empty() && InChord(c, n.midi)) {
            // Aiming three semitones away lands on a neighbouring chord tone rather than the note
            // itself: from 72 over C major, 75 is nearest to 76.
            out.push_back(
                {n.beat, n.length, Nearest(tones, n.midi + (rng.Unit() < 0.5f ? -3.0f : 3.0f)) + shift});
        } else {
            out.push_back({n.beat, n.length, n.midi + shift});
        }
    }
    return out;
}

// A new line over `chords`: a rhythm per bar from a small set, chord tones on the beats, a
// walk between lo and hi that never leaps far, a long note to close the section.
std::vector<Note> Compose(const std::vector<Chord>& chords, std::uint64_t seed, float lo, float hi,
                          bool busy) {
    // Every rhythm must add up to 4 beats, because each bar starts at bar * 4 regardless of where
    // the last note ended. The lengths are multiples of a half, which floats hold exactly, so the
    // test for a whole beat below can compare with zero.
    static const std::vector<std::vector<float>> CALM{{2, 2}, {3, 1}, {1, 1, 2}, {4}, {1.5f, 0.5f, 2}};
    static const std::vector<std::vector<float>> BUSY{{1, 1, 1, 1},
                                                      {0.5f, 0.5f, 1, 2},
                                                      {1.5f, 0.5f, 1, 1},
                                                      {1, 0.5f, 0.5f, 2},
                                                      {0.5f, 0.5f, 0.5f, 0.5f, 2}};
    const auto& rhythms = busy ? BUSY : CALM;
    Random rng(seed);
    std::vector<Note> out;
    float last = (lo + hi) / 2;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const bool closing = bar + 1 == chords.size();
        const std::vector<float>& rhythm =
            closing ? rhythms[0]
                    : rhythms[static_cast<size_t>(rng.Int(0, static_cast<int>(rhythms.size()) - 1))];
        // Nearest needs at least one tone here. A range of twelve semitones or more guarantees
        // that for every chord, which the styles' ranges satisfy.
        const std::vector<float> tones = Tones(chords[bar], lo, hi);
        float beat = static_cast<float>(bar * 4);
        for (float len : rhythm) {
            float pick;
            // On a whole beat the line goes to the chord tone nearest a point up to four semitones
            // from the last note: from 76 with a draw of 3 it reaches 79. Off the beat it takes a
            // step of two semitones, in the chord or not, clamped to the range.
            if (out.empty() || std::fmod(beat, 1.0f) == 0) {
                pick = Nearest(tones, last + static_cast<float>(rng.Int(-4, 4)));
            } else {
                pick = std::clamp(last + (rng.Unit() < 0.5f ? -2.0f : 2.0f), lo, hi);
            }
            out.push_back({beat, len, pick});
            last = pick;
            beat += len;
        }
    }
    return out;
}

// ---- Arrangement: a song is a list of sections over a style's bar and voices.

enum class Part { INTRO, THEME, VARIATION, BRIDGE, QUIET };

// The seed matters only to parts that draw at random: VARIATION, BRIDGE and QUIET. THEME plays the
// written melody and INTRO has none.
struct Section {
    Part part;
    std::vector<Chord> chords;  // one a bar
    int energy;                 // 0 quiet .. 2 full
    std::uint64_t seed = 0;
};

// Start is in beats from the beginning of the track. The chord is a reference into the section
// list, so a bar callback must use it during the call and not keep it.
struct Bar {
    float b0;
    const Chord& chord;
    int energy;
    int index;  // bar of the global song, for seeds
    bool fill;  // the last bar before a new section
};

// The bar callback runs for every bar and renders the accompaniment; the voice callback runs once
// per section with a melody and renders its notes shifted by the offset. Both read energy to
// thicken or thin the sound. The theme must be sorted by beat because Vary detects new phrases by
// comparing neighbours.
struct Style {
    int bpm;
    std::function<void(Track&, const Bar&)> bar;
    std::function<void(Track&, const std::vector<Note>&, float offset, int energy)> voice;
    std::vector<Note> theme;  // over the theme's chords, beats from its start
    float lo, hi;             // the melody's range
    bool busy;
    float reverb;
};

std::vector<float> Arrange(const Style& s, const std::vector<Section>& sections, size_t* loopStart) {
    // All INTRO bars count towards the intro wherever they stand, while positions simply follow
    // the list. INTRO sections must therefore come first, or body music would land before the loop
    // start.
    int introBars = 0, bodyBars = 0;
    for (const Section& sec : sections)
        (sec.part == Part::INTRO ? introBars : bodyBars) += int(sec.chords.size());
    Track track(s.bpm, introBars, bodyBars);
    float b0 = 0;
    int index = 0;
    for (size_t k = 0; k < sections.size(); ++k) {
        const Section& sec = sections[k];
        for (size_t bar = 0; bar < sec.chords.size(); ++bar) {
            // The index runs on over the whole song, so a repeated section gets fresh noise for
            // its drums. The last bar of every section is marked for a fill.
            s.bar(track, Bar{b0 + 4.0f * static_cast<float>(bar), sec.chords[bar], sec.energy, index++,
                             bar + 1 == sec.chords.size()});
        }
        const float beats = 4.0f * static_cast<float>(sec.chords.size());
        // Drops notes that start after the section ends, for sections shorter than the theme;
        // otherwise they would sound over the next one. With four chords the limit is 16 beats, so
        // a note at 15 stays and one at 16 goes.
        auto within = [beats](std::vector<Note> notes) {
            std::erase_if(notes, [beats](const Note& n) { return n.beat >= beats; });
            return notes;
        };
        switch (sec.part) {
            case Part::THEME:
                s.voice(track, within(s.theme), b0, sec.energy);
                break;
            case Part::VARIATION:
                s.voice(track, within(Vary(s.theme, sec.chords, sec.seed, 0.4f)), b0, sec.energy);
                break;
            case Part::BRIDGE:
                s.voice(track, Compose(sec.chords, sec.seed, s.lo, s.hi, s.busy), b0, sec.energy);
                break;
            case Part::QUIET:
                // The quiet part moves the range down five semitones, uses the calm rhythms even
                // in a busy style and plays the voice at energy 0.
                s.voice(track, Compose(sec.chords, sec.seed, s.lo - 5, s.hi - 5, false), b0, 0);
                break;
            case Part::INTRO:
                break;
        }
        b0 += beats;
    }
    // All notes are in the sends by now, including those wrapped from the end of the body, so the
    // tail is complete.
    track.Reverb(s.reverb);
    *loopStart = track.LoopStart();
    return track.Mix();
}

// Depends only on the bar and the salt, so a rerun gives the same seeds. The salt tells hits
// within one bar apart: bar 2 with salt 300 gives 562.
std::uint64_t Seed(int index, int salt) {
    return static_cast<std::uint64_t>(index * 131 + salt);
}

void Fill(Track& t, float b0, int index, float gain) {
    for (int s = 0; s < 4; ++s) {
        t.Add(b0 + 3.0f + 0.25f * static_cast<float>(s), Snare(Seed(index, 7000 + s), 0.4f),
              gain * (0.5f + 0.15f * static_cast<float>(s)), 0.0f, 0.3f);
    }
}

// ---- bj0: bright and upbeat, C major, 120 bpm.
Style Style0() {
    Style s;
    s.bpm = 120;
    // Seconds per beat, 60 / bpm. It is written separately from the tempo above, so the two must
    // change together or notes come out too long or too short for their beats. The lambdas capture
    // it by value because they outlive this function.
    const float bs = 0.5f;
    s.bar = [bs](Track& t, const Bar& b) {
        const Chord& c = b.chord;
        if (b.energy == 0) {
            for (int e = 0; e < 2; ++e) {
                t.Add(b.b0 + 2.0f * static_cast<float>(e),
                      Bass(c.root - 12.0f, bs * 1.8f, Wave::TRIANGLE, 1200.0f), 0.5f, 0.0f, 0.1f);
            }
        } else {
            for (int e = 0; e < 8; ++e) {
                const float root = c.root - 12.0f + ((e % 2) ? 12.0f : 0.0f);
                t.Add(b.b0 + 0.5f * static_cast<float>(e), Bass(root, bs * 0.4f, Wave::TRIANGLE, 2500.0f),
                      0.55f, 0.0f, 0.0f);
            }
        }
        const std::vector<float> v = Voicing(c, 24.0f);
        const int steps = b.energy == 0 ? 8 : 16;
        // The arpeggio climbs an octave in every other group of four steps. A triad has three
        // tones, so the groups don't start alike: steps 0 to 3 play tones 0, 1, 2, 0 and steps 4
        // to 7 play 1, 2, 0, 1 an octave higher.
        for (int s2 = 0; s2 < steps; ++s2) {
            const float n = v[static_cast<size_t>(s2) % v.size()] + ((s2 / 4) % 2 ? 12.0f : 0.0f);
            t.Add(b.b0 + 4.0f / static_cast<float>(steps) * static_cast<float>(s2),
                  Lead(n, bs * 0.15f, 0.125f), b.energy == 2 ? 0.08f : 0.06f, (s2 % 2) ? 0.4f : -0.4f, 0.5f);
        }
        t.Add(b.b0, Pad(Voicing(c, 12.0f), bs * 3.8f), 0.35f, 0.0f, 0.6f);
        for (int k = 0; k < 4; ++k) {
            const float at = b.b0 + static_cast<float>(k);
            if (b.energy > 0) t.Add(at, Kick(1.0f), 0.7f, 0.0f, 0.0f);
            // Snares fall on the second and fourth beats; in a fill bar the fourth belongs to
            // Fill.
            if (b.energy > 0 && k % 2 == 1 && !(b.fill && k == 3))
                t.Add(at, Snare(Seed(b.index, k), 0.5f), 0.35f, 0.1f, 0.3f);
            t.Add(at + 0.5f, Hat(Seed(b.index, 300 + k), 0.05f), 0.12f, 0.3f, 0.1f);
            if (b.energy == 2) t.Add(at, Hat(Seed(b.index, 400 + k), 0.02f), 0.05f, -0.3f, 0.0f);
        }
        if (b.fill && b.energy > 0) Fill(t, b.b0, b.index, 0.35f);
    };
    s.voice = [bs](Track& t, const std::vector<Note>& notes, float offset, int energy) {
        for (const Note& n : notes) {
            t.Add(offset + n.beat, Lead(n.midi, n.length * bs * 0.9f, 0.5f), 0.16f, -0.1f, 0.35f);
            if (energy == 2) t.Add(offset + n.beat, Bell(n.midi + 12.0f, 0.25f), 0.05f, 0.3f, 0.5f);
        }
    };
    s.theme = {{0, 1, 76},  {1, 1, 79},  {2, 1.5, 84},  {3.5, 0.5, 83},  {4, 1, 81},      {5, 1, 79},
               {6, 2, 74},  {8, 1, 72},  {9, 1, 76},    {10, 1.5, 81},   {11.5, 0.5, 79}, {12, 1, 77},
               {13, 1, 76}, {14, 2, 72}, {16, 0.5, 76}, {16.5, 0.5, 77}, {17, 1, 79},     {18, 1, 84},
               {19, 1, 79}, {20, 1, 83}, {21, 1, 81},   {22, 1, 79},     {23, 1, 74},     {24, 1, 77},
               {25, 1, 81}, {26, 1, 84}, {27, 1, 81},   {28, 1.5, 79},   {29.5, 0.5, 77}, {30, 1, 74},
               {31, 1, 71}};
    s.lo = 71;
    s.hi = 86;
    s.busy = true;
    s.reverb = 0.35f;
    return s;
}

std::vector<float> Song0(size_t* loopStart) {
    const std::vector<Chord> a{Major(48), Major(55), Minor(57), Major(53),
                               Major(48), Major(55), Major(53), Major(55)};
    const std::vector<Chord> b{Minor(57), Major(53), Major(48), Major(55),
                               Minor(50), Minor(52), Major(53), Major(55)};
    // The last section is followed by the THEME, not the INTRO, when the music loops. Here that is
    // a body of 48 bars, 192 beats or 96 s at 120 bpm, after an 8 s intro, and the closing G major
    // leads back to C.
    const std::vector<Section> song{
        {Part::INTRO, {Major(48), Minor(57), Major(53), Major(55)}, 0},
        {Part::THEME, a, 1},
        {Part::VARIATION, a, 2, 11},
        {Part::BRIDGE, b, 1, 12},
        {Part::THEME, a, 2},
        {Part::QUIET,
         {Minor(57), Major(53), Major(48), Major(55), Minor(57), Major(53), Minor(50), Major(55)},
         0,
         13},
        {Part::VARIATION, a, 2, 14},
    };
    return Arrange(Style0(), song, loopStart);
}

// ---- bj1: dreamy and calm, D major, 90 bpm.
Style Style1() {
    Style s;
    s.bpm = 90;
    const float bs = 60.0f / 90.0f;
    s.bar = [bs](Track& t, const Bar& b) {
        const Chord& c = b.chord;
        t.Add(b.b0, Pad(Voicing(c, 12.0f), bs * 3.9f), 0.5f, 0.0f, 0.8f);
        t.Add(b.b0, Bass(c.root - 12.0f, bs * 2.5f, Wave::TRIANGLE, 900.0f), 0.6f, 0.0f, 0.1f);
        if (b.energy > 0)
            t.Add(b.b0 + 2.5f, Bass(c.root - 12.0f, bs * 1.3f, Wave::TRIANGLE, 900.0f), 0.5f, 0.0f, 0.1f);
        const std::vector<float> v = Voicing(c, 24.0f);
        // Indexes chord tones up and back down. The modulo below lets a triad use the pattern too,
        // with 3 wrapping to the root.
        const int order[8] = {0, 1, 2, 3, 2, 1, 3, 1};
        for (int e = 0; e < 8; ++e) {
            if (b.energy == 0 && e % 2) continue;
            const float n =
                v[static_cast<size_t>(order[e]) % v.size()] + (b.energy == 2 && e >= 4 ? 12.0f : 0.0f);
            t.Add(b.b0 + 0.5f * static_cast<float>(e), Bell(n, 0.35f, 2.0f, 1.0f), 0.12f,
                  (e % 2) ? 0.5f : -0.5f, 0.8f);
        }
        // Everything below is drums, so quiet bars end here with only pad, bass and bells.
        if (b.energy == 0) return;
        t.Add(b.b0, Kick(0.8f), 0.45f, 0.0f, 0.1f);
        t.Add(b.b0 + 2.5f, Kick(0.6f), 0.35f, 0.0f, 0.1f);
        t.Add(b.b0 + 2.0f, Snare(Seed(b.index, 500), 0.2f), 0.16f, 0.0f, 0.7f);
        for (int k = 0; k < 16; ++k) {
            // Energy 1 keeps the eighth notes and energy 2 adds the softer sixteenths between
            // them.
            if (b.energy == 1 && k % 2) continue;
            t.Add(b.b0 + 0.25f * static_cast<float>(k), Hat(Seed(b.index, 600 + k), 0.03f),
                  (k % 2) ? 0.035f : 0.06f, 0.4f, 0.2f);
        }
    };
    s.voice = [bs](Track& t, const std::vector<Note>& notes, float offset, int energy) {
        for (const Note& n : notes) {
            // The bell rings longer on long notes: three beats give a decay of 0.3 + 0.25 * 3 *
            // 0.667, about 0.8 s. The triangle underneath sustains the pitch while the bell fades.
            t.Add(offset + n.beat, Bell(n.midi, 0.3f + 0.25f * n.length * bs, 1.0f, 0.8f), 0.2f, 0.0f, 0.9f);
            t.Add(offset + n.beat, Lead(n.midi, n.length * bs * 0.9f, 0.5f, Wave::TRIANGLE),
                  energy == 2 ? 0.14f : 0.11f, 0.0f, 0.7f);
        }
    };
    s.theme = {{0, 3, 78},  {3, 1, 76},  {4, 2, 74},  {6, 2, 78},  {8, 4, 79},  {12, 2, 81}, {14, 2, 76},
               {16, 3, 78}, {19, 1, 81}, {20, 2, 85}, {22, 2, 81}, {24, 3, 83}, {27, 1, 81}, {28, 4, 79}};
    s.lo = 74;
    s.hi = 86;
    s.busy = false;
    s.reverb = 0.6f;
    return s;
}

std::vector<float> Song1(size_t* loopStart) {
    const std::vector<Chord> a{Maj7(50), Min7(47), Maj7(55), {57, {0, 4, 7, 9}},
                               Maj7(50), Min7(54), Maj7(55), {57, {0, 5, 7, 10}}};
    const std::vector<Chord> b{Min7(52), {57, {0, 4, 7, 10}}, Maj7(50), Min7(47), Min7(52), Maj7(55),
                               Min7(54), {57, {0, 5, 7, 10}}};
    const std::vector<Section> song{
        {Part::INTRO, {Maj7(50), Maj7(55), Maj7(50), {57, {0, 5, 7, 10}}}, 0},
        {Part::THEME, a, 1},
        {Part::VARIATION, a, 2, 21},
        {Part::BRIDGE, b, 1, 22},
        {Part::THEME, a, 2},
        {Part::QUIET, {Maj7(55), Maj7(50), Min7(52), {57, {0, 5, 7, 10}}}, 0, 23},
    };
    return Arrange(Style1(), song, loopStart);
}

// ---- bj2: driving and tense, A minor, 140 bpm.
Style Style2() {
    Style s;
    s.bpm = 140;
    const float bs = 60.0f / 140.0f;
    s.bar = [bs](Track& t, const Bar& b) {
        const Chord& c = b.chord;
        for (int e = 0; e < 8; ++e) {
            // Quiet bars keep only the beats, which drops the upper-octave notes, and hold each
            // one longer to fill the gap.
            if (b.energy == 0 && e % 2) continue;
            const float root = c.root - 24.0f + ((e % 2) ? 12.0f : 0.0f);
            t.Add(b.b0 + 0.5f * static_cast<float>(e),
                  Bass(root, bs * (b.energy == 0 ? 0.8f : 0.35f), Wave::SAW, 1200.0f), 0.5f, 0.0f, 0.0f);
        }
        const std::vector<float> v = Voicing(c, 12.0f);
        for (int k = 0; k < 16; ++k) {
            const size_t idx = static_cast<size_t>(k % 3 == 2 ? 2 : k % 3);
            const float n = v[idx % v.size()] + ((k % 8) >= 4 ? 12.0f : 0.0f);
            t.Add(b.b0 + 0.25f * static_cast<float>(k), Lead(n, bs * 0.12f, 0.25f),
                  b.energy == 0 ? 0.045f : 0.06f, (k % 2) ? 0.5f : -0.5f, 0.3f);
        }
        if (b.energy == 0 || b.energy == 2) t.Add(b.b0, Pad(Voicing(c, 12.0f), bs * 3.8f), 0.35f, 0.0f, 0.5f);
        for (int k = 0; k < 4; ++k) {
            const float at = b.b0 + static_cast<float>(k);
            if (b.energy > 0) t.Add(at, Kick(1.1f), 0.75f, 0.0f, 0.0f);
            if (b.energy > 0 && k % 2 == 1 && !(b.fill && k == 3))
                t.Add(at, Snare(Seed(b.index, 700 + k), 0.6f), 0.42f, 0.0f, 0.25f);
            t.Add(at + 0.5f, Hat(Seed(b.index, 800 + k), 0.12f), 0.12f, -0.3f, 0.1f);
            if (b.energy > 0) t.Add(at, Hat(Seed(b.index, 900 + k), 0.03f), 0.07f, 0.3f, 0.0f);
        }
        if (b.fill && b.energy > 0) Fill(t, b.b0, b.index, 0.42f);
    };
    s.voice = [bs](Track& t, const std::vector<Note>& notes, float offset, int energy) {
        for (const Note& n : notes) {
            t.Add(offset + n.beat, Lead(n.midi, n.length * bs * 0.9f, 0.5f, Wave::SAW), 0.14f, 0.1f, 0.35f);
            if (energy == 2)
                t.Add(offset + n.beat, Lead(n.midi - 12.0f, n.length * bs * 0.9f, 0.3f), 0.05f, -0.3f, 0.3f);
        }
    };
    // Riff over eight bars (played twice the same way), a rising line over the turn.
    const std::vector<Note> riff{
        {0, 0.5, 81}, {0.5, 0.5, 84}, {1, 0.5, 88}, {1.5, 1, 86}, {2.5, 0.5, 84},  {3, 1, 81},
        {4, 0.5, 77}, {4.5, 0.5, 81}, {5, 0.5, 84}, {5.5, 1, 86}, {6.5, 0.5, 84},  {7, 1, 81},
        {8, 0.5, 79}, {8.5, 0.5, 84}, {9, 0.5, 88}, {9.5, 1, 91}, {10.5, 0.5, 88}, {11, 1, 84},
        {12, 1, 83},  {13, 1, 79},    {14, 1, 74},  {15, 1, 79}};
    // The riff covers 16 beats, so the copies start at 0 and 16 and the turn, written with beats
    // from 32, follows directly. Together they fill 48 beats, the twelve bars of the theme's
    // chords in Song2. Appending in this order keeps the theme sorted.
    for (int rep = 0; rep < 2; ++rep) {
        for (Note n : riff) {
            n.beat += 16.0f * static_cast<float>(rep);
            s.theme.push_back(n);
        }
    }
    const std::vector<Note> turn{{32, 1, 74},     {33, 1, 77}, {34, 1, 81}, {35, 1, 86}, {36, 1.5, 84},
                                 {37.5, 0.5, 81}, {38, 2, 77}, {40, 1, 76}, {41, 1, 80}, {42, 1, 83},
                                 {43, 1, 88},     {44, 2, 86}, {46, 1, 83}, {47, 1, 80}};
    s.theme.insert(s.theme.end(), turn.begin(), turn.end());
    s.lo = 74;
    s.hi = 88;
    s.busy = true;
    s.reverb = 0.3f;
    return s;
}

std::vector<float> Song2(size_t* loopStart) {
    const std::vector<Chord> a{Minor(57), Major(53), Major(48), Major(55), Minor(57), Major(53),
                               Major(48), Major(55), Minor(50), Major(53), Major(52), Major(52)};
    const std::vector<Chord> b{Major(53), Major(55), Minor(57), Minor(57),
                               Major(53), Major(55), Major(52), Major(52)};
    const std::vector<Chord> quiet{Minor(57), Minor(50), Major(53), Major(52),
                                   Minor(57), Minor(50), Major(48), Major(52)};
    // The loop closes on E major, the dominant of A minor, which pulls back to the A minor that
    // opens the THEME.
    const std::vector<Section> song{
        {Part::INTRO, {Minor(57), Major(53), Minor(57), Major(52)}, 0},
        {Part::THEME, a, 1},
        {Part::VARIATION, a, 2, 31},
        {Part::BRIDGE, b, 1, 32},
        {Part::QUIET, quiet, 0, 33},
        {Part::THEME, a, 2},
        {Part::BRIDGE, {Major(53), Major(55), Major(52), Major(52)}, 2, 34},
    };
    return Arrange(Style2(), song, loopStart);
}

// ---- bj3: playful and bouncy, F major, 105 bpm with a swing.
constexpr float kSwing = 0.08f;

// Offbeats of the accompaniment come 0.08 beat late, about 46 ms at this tempo. The theme below
// adds the same delay to its offbeat notes; if only one side changed, melody and chords would
// drift apart on those beats.
Style Style3() {
    Style s;
    s.bpm = 105;
    const float bs = 60.0f / 105.0f;
    s.bar = [bs](Track& t, const Bar& b) {
        const Chord& c = b.chord;
        for (int k = 0; k < 4; ++k) {
            const float at = b.b0 + static_cast<float>(k);
            // The bass alternates between the root and the fifth, seven semitones up. Quiet bars
            // play only the roots on beats 0 and 2, held longer.
            const float n = c.root - 12.0f + ((k % 2) ? 7.0f : 0.0f);
            if (b.energy > 0 || k % 2 == 0)
                t.Add(at, Bass(n, bs * (b.energy == 0 ? 1.6f : 0.3f), Wave::SQUARE, 700.0f), 0.5f, 0.0f,
                      0.0f);
            for (float tone : Voicing(c, 12.0f))
                t.Add(at + 0.5f + kSwing, Bell(tone, 0.12f, 4.0f, 0.6f), 0.08f, 0.3f, 0.3f);
            t.Add(at, Hat(Seed(b.index, 1000 + k), 0.04f), 0.08f, -0.4f, 0.0f);
            if (b.energy > 0)
                t.Add(at + 0.5f + kSwing, Hat(Seed(b.index, 1100 + k), 0.03f), 0.06f, -0.4f, 0.0f);
        }
        // Quiet bars swap the kick and snare for a pad and stop here; the bass, chords and beat
        // hats above have already been added.
        if (b.energy == 0) {
            t.Add(b.b0, Pad(Voicing(c, 12.0f), bs * 3.8f, 1000.0f), 0.3f, 0.0f, 0.5f);
            return;
        }
        t.Add(b.b0, Kick(0.9f), 0.6f, 0.0f, 0.0f);
        t.Add(b.b0 + 2.0f, Kick(0.9f), 0.55f, 0.0f, 0.0f);
        if (b.energy == 2) t.Add(b.b0 + 2.5f + kSwing, Kick(0.7f), 0.4f, 0.0f, 0.0f);
        t.Add(b.b0 + 1.0f, Snare(Seed(b.index, 1200), 0.4f), 0.3f, 0.0f, 0.2f);
        if (!b.fill)
            t.Add(b.b0 + 3.0f, Snare(Seed(b.index, 1300), 0.4f), 0.3f, 0.0f, 0.2f);
        else
            Fill(t, b.b0, b.index, 0.3f);
    };
    s.voice = [bs](Track& t, const std::vector<Note>& notes, float offset, int energy) {
        for (const Note& n : notes) {
            t.Add(offset + n.beat, Bell(n.midi, 0.18f + 0.1f * n.length, 1.0f, 1.2f), 0.22f, -0.1f, 0.4f);
            t.Add(offset + n.beat, Lead(n.midi, n.length * bs * 0.7f, 0.25f), energy == 2 ? 0.08f : 0.06f,
                  -0.1f, 0.3f);
        }
    };
    const float w = kSwing;
    s.theme = {
        {0, 0.5, 77},         {0.5f + w, 0.5, 81},  {1, 0.5, 84},         {1.5f + w, 0.5, 81}, {2, 1, 86},
        {3, 1, 84},           {4, 0.5, 81},         {4.5f + w, 0.5, 77},  {5, 1, 74},          {6, 2, 77},
        {8, 0.5, 79},         {8.5f + w, 0.5, 82},  {9, 0.5, 86},         {9.5f + w, 0.5, 82}, {10, 1, 79},
        {11, 1, 76},          {12, 1.5, 79},        {13.5f + w, 0.5, 77}, {14, 2, 76},         {16, 0.5, 77},
        {16.5f + w, 0.5, 81}, {17, 0.5, 84},        {17.5f + w, 0.5, 89}, {18, 1, 88},         {19, 1, 84},
        {20, 0.5, 86},        {20.5f + w, 0.5, 84}, {21, 1, 81},          {22, 2, 77},         {24, 1, 82},
        {25, 1, 86},          {26, 1, 89},          {27, 1, 86},          {28, 1, 84},         {29, 1, 79},
        {30, 1, 76},          {31, 1, 72}};
    s.lo = 72;
    s.hi = 89;
    s.busy = true;
    s.reverb = 0.35f;
    return s;
}

std::vector<float> Song3(size_t* loopStart) {
    const std::vector<Chord> a{Major(53), Minor(50), Minor(55), Major(48),
                               Major(53), Minor(50), Major(58), Major(48)};
    const std::vector<Chord> b{Major(58), Major(48), Minor(57), Minor(50),
                               Major(58), Major(48), Minor(55), Major(48)};
    // The final VARIATION uses only the first four chords, so the eight-bar theme is varied as a
    // whole and then cut at 16 beats by Arrange.
    const std::vector<Section> song{
        {Part::INTRO, {Major(53), Major(58), Minor(55), Major(48)}, 0},
        {Part::THEME, a, 1},
        {Part::VARIATION, a, 2, 41},
        {Part::BRIDGE, b, 1, 42},
        {Part::THEME, a, 2},
        {Part::QUIET, {Major(58), Major(53), Minor(55), Major(48)}, 0, 43},
        {Part::VARIATION, {a.begin(), a.begin() + 4}, 1, 44},
    };
    return Arrange(Style3(), song, loopStart);
}

// ---- menu: calm and spacious, C major, 72 bpm, no drums; soft pads, a slow bell line.
Style StyleMenu() {
    Style s;
    s.bpm = 72;
    const float bs = 60.0f / 72.0f;
    s.bar = [bs](Track& t, const Bar& b) {
        const Chord& c = b.chord;
        t.Add(b.b0, Pad(Voicing(c, 12.0f), bs * 3.9f, 900.0f), 0.55f, 0.0f, 0.9f);
        t.Add(b.b0, Bass(c.root - 12.0f, bs * 3.6f, Wave::SINE, 600.0f), 0.45f, 0.0f, 0.2f);
        const std::vector<float> v = Voicing(c, 24.0f);
        const int order[6] = {0, 2, 1, 3, 2, 1};
        // Three or six notes spread evenly over the four beats, so they fall 4/3 or 2/3 of a beat
        // apart and float across the pulse. With three, only the first half of the order is used.
        const int steps = b.energy == 0 ? 3 : 6;
        for (int e = 0; e < steps; ++e) {
            const float n = v[static_cast<size_t>(order[e]) % v.size()];
            t.Add(b.b0 + 4.0f / static_cast<float>(steps) * static_cast<float>(e), Bell(n, 0.5f, 2.0f, 0.6f),
                  0.07f, (e % 2) ? 0.6f : -0.6f, 0.9f);
        }
        if (b.energy == 2) {
            for (int k = 0; k < 8; ++k)
                t.Add(b.b0 + 0.5f * static_cast<float>(k), Hat(Seed(b.index, 1500 + k), 0.02f), 0.02f, 0.5f,
                      0.4f);
        }
    };
    // Energy is ignored here, so the melody sounds the same in every section and only the
    // accompaniment changes.
    s.voice = [bs](Track& t, const std::vector<Note>& notes, float offset, int) {
        for (const Note& n : notes) {
            t.Add(offset + n.beat, Bell(n.midi, 0.4f + 0.3f * n.length * bs, 1.0f, 0.5f), 0.16f, 0.1f, 0.9f);
            t.Add(offset + n.beat, Lead(n.midi - 12.0f, n.length * bs * 0.9f, 0.5f, Wave::SINE), 0.07f, -0.1f,
                  0.8f);
        }
    };
    s.theme = {{0, 2, 76},  {2, 2, 79},  {4, 3, 81},  {7, 1, 79},  {8, 2, 77},  {10, 2, 76}, {12, 4, 74},
               {16, 2, 76}, {18, 2, 72}, {20, 3, 74}, {23, 1, 76}, {24, 4, 79}, {28, 2, 77}, {30, 2, 74}};
    s.lo = 72;
    s.hi = 84;
    s.busy = false;
    s.reverb = 0.7f;
    return s;
}

std::vector<float> SongMenu(size_t* loopStart) {
    const std::vector<Chord> a{Maj7(48), Min7(57), Maj7(53), {55, {0, 5, 7, 10}},
                               Maj7(48), Min7(52), Maj7(53), {55, {0, 5, 7, 10}}};
    const std::vector<Chord> b{Min7(57), Min7(52), Maj7(53), Maj7(48),
                               Min7(50), Min7(52), Maj7(53), {55, {0, 5, 7, 10}}};
    const std::vector<Section> song{
        {Part::INTRO, {Maj7(48), {55, {0, 5, 7, 10}}}, 0},
        {Part::THEME, a, 1},
        {Part::VARIATION, a, 2, 51},
        {Part::BRIDGE, b, 1, 52},
        {Part::QUIET, {Maj7(53), Maj7(48), Min7(50), {55, {0, 5, 7, 10}}}, 0, 53},
    };
    return Arrange(StyleMenu(), song, loopStart);
}

}  // namespace

// Blocks until every song is rendered and written. The jobs share the output object and may call
// its Ogg method at the same time, so that method has to allow concurrent calls.
void WriteMusic(Output& out) {
    using SongFn = std::vector<float> (*)(size_t*);
    static constexpr std::array<std::pair<const char*, SongFn>, 5> SONGS{{
        {"bgm/bj0", Song0},
        {"bgm/bj1", Song1},
        {"bgm/bj2", Song2},
        {"bgm/bj3", Song3},
        {"bgm/menu", SongMenu},
    }};
    // Each song on its own thread: rendering and encoding are the generator's longest work.
    std::vector<std::future<void>> jobs;
    for (const auto& [stem, song] : SONGS) {
        // The name and function are captured by value because the loop variables are gone before
        // the job finishes. The output is captured by reference and stays valid, since this
        // function doesn't return before the jobs end.
        jobs.push_back(std::async(std::launch::async, [&out, stem, song] {
            size_t loopStart = 0;
            const std::vector<float> samples = song(&loopStart);
            // The song call must come first, as it fills in the loop start. That value is in
            // frames, while the sample vector holds two floats per frame.
            out.Ogg(stem, samples, RATE, 2, loopStart);
        }));
    }
    // get() also rethrows an exception from a job. The futures come from std::async, so their
    // destructors still wait for the remaining jobs in that case.
    for (auto& job : jobs) job.get();
}

}  // namespace Contentgen
