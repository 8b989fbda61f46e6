#pragma once
// A small synthesiser: oscillators, envelopes and notes rendered to samples for the sounds and music.

#include "tools/contentgen/Random.h"

#include <vector>

namespace Contentgen::Synth {

constexpr int RATE = 44100;

enum class Wave { SINE, TRIANGLE, SQUARE, SAW, NOISE };

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(float midi);

// Band-limited oscillator sample at `phase` (cycles, any real); `dt` = frequency / rate.
float Oscillator(Wave wave, double phase, float dt, float duty = 0.5f);

// Attack-decay-sustain-release envelope at time t of a note held for `hold` seconds.
struct Adsr {
    float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;
    float At(float t, float hold) const;
    float Length(float hold) const { return hold + release; }
};

// Simple state-variable filter (Chamberlin), low-pass output by default.
class Filter {
public:
    void Set(float cutoffHz, float resonance);
    float LowPass(float x);
    float HighPass(float x);
    float BandPass(float x);

private:
    void Step(float x);
    float f = 0.1f, q = 1.0f, low = 0, band = 0, high = 0;
};

// A mono sound under construction.
class Sound {
public:
    explicit Sound(float seconds);

    std::vector<float>& Samples() { return data; }
    int Count() const { return static_cast<int>(data.size()); }

    // Tone with a pitch glide from hz0 to hz1 (exponential), starting at `start` seconds.
    void Tone(float start, float hold, float hz0, float hz1, Wave wave, Adsr env, float gain,
              float duty = 0.5f);
    // Two-operator FM: carrier hz, modulator ratio and index decaying with the envelope.
    void Fm(float start, float hold, float hz, float ratio, float index, Adsr env, float gain);
    // Filtered noise burst; cutoff glides from c0 to c1 (band-pass when `band`).
    void Noise(float start, float hold, float c0, float c1, Adsr env, float gain, bool band,
               std::uint64_t seed);
    // Short echo for sparkle.
    void Echo(float delay, float feedback, float mix);
    // Peak to `peak` (or loudness to `rms` if that is lower), tiny fades at both ends.
    void Finish(float peak, float rms);

private:
    std::vector<float> data;
};

}  // namespace Contentgen::Synth
