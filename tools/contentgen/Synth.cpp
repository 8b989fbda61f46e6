/*
 * Generates mono sound effects at 44100 samples per second. A Sound starts as a silent buffer of
 * fixed length; Tone, Fm and Noise add notes into it, cut off at the buffer's end, with Adsr
 * shaping the volume and Oscillator, plain sines or filtered noise giving the waveform. Echo and
 * Finish work on the whole buffer, so they follow the notes, and Finish comes last because it sets
 * the final level.
 */
#include "tools/contentgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace Contentgen::Synth {
namespace {

constexpr double TAU = 6.283185307179586;

// Smooths a jump of 2 at the cycle wrap over one sample step on each side: it climbs from 0 to +1
// before the wrap and from -1 back to 0 after it. At t = 0 the saw becomes -1 - (-1) = 0, the
// middle of its jump.
float PolyBlep(double t, float dt) {
    if (t < dt) {
        const float x = static_cast<float>(t) / dt;
        return x + x - x * x - 1.0f;
    }
    if (t > 1.0 - dt) {
        const float x = static_cast<float>(t - 1.0) / dt;
        return x * x + x + x + 1.0f;
    }
    return 0.0f;
}

}  // namespace

float NoteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

float Oscillator(Wave wave, double phase, float dt, float duty) {
    const double t = phase - std::floor(phase);
    switch (wave) {
        case Wave::SINE:
            return static_cast<float>(std::sin(TAU * t));
        case Wave::TRIANGLE:
            return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
        case Wave::SAW:
            return static_cast<float>(2.0 * t - 1.0) - PolyBlep(t, dt);
        case Wave::SQUARE: {
            float v = t < duty ? 1.0f : -1.0f;
            v += PolyBlep(t, dt);
            double t2 = t + 1.0 - duty;
            t2 -= std::floor(t2);
            v -= PolyBlep(t2, dt);
            return v - (2.0f * duty - 1.0f);  // centred, so narrow pulses carry no DC
        }
        case Wave::NOISE:
            break;
    }
    // Deterministic noise from the phase.
    const auto k = static_cast<int>(phase * 16.0);
    return Hash(k, 7, 99u) * 2.0f - 1.0f;
}

float Adsr::At(float t, float hold) const {
    if (t < 0) {
        return 0;
    }
    auto held = [&](float u) {
        if (u < attack) {
            return u / attack;
        }
        u -= attack;
        if (u < decay) {
            return 1.0f - (1.0f - sustain) * (u / decay);
        }
        return sustain;
    };
    if (t < hold) {
        return held(t);
    }
    // The release starts from the level reached at hold, so a note cut short during its attack
    // does not jump: attack 0.01 and hold 0.005 release from 0.5.
    const float level = held(hold);
    const float r = (t - hold) / std::max(release, 1e-4f);
    return r >= 1.0f ? 0.0f : level * (1.0f - r) * (1.0f - r);
}

void Filter::Set(float cutoff, float resonance) {
    // The cap at RATE / 6 keeps f at or below 2 * sin(pi / 6) = 1. The running state is left
    // alone, so the cutoff can move mid-sound.
    f = 2.0f *
        std::sin(3.14159265f * std::min(cutoff, static_cast<float>(RATE) / 6.0f) / static_cast<float>(RATE));
    q = 1.0f / std::max(resonance, 0.5f);
}

// Order matters: low takes the previous band, high the new low, and band the new high. Each output
// method advances this state by one sample.
void Filter::Step(float x) {
    low += f * band;
    high = x - low - q * band;
    band += f * high;
}

float Filter::LowPass(float x) {
    Step(x);
    return low;
}

float Filter::HighPass(float x) {
    Step(x);
    return high;
}

float Filter::BandPass(float x) {
    Step(x);
    return band;
}

Sound::Sound(float seconds) : data(static_cast<size_t>(seconds * RATE), 0.0f) {}

void Sound::Tone(float start, float hold, float hz0, float hz1, Wave wave, Adsr env, float gain, float duty) {
    const int s0 = static_cast<int>(start * RATE);
    const int n = static_cast<int>(env.Length(hold) * RATE);
    double phase = 0;
    for (int i = 0; i < n && s0 + i < Count(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        // The glide ends at hold and the release stays on hz1. Halfway from 220 to 880 Hz gives
        // 440.
        const float k = std::clamp(t / std::max(hold, 1e-4f), 0.0f, 1.0f);
        const float hz = hz0 * std::pow(hz1 / hz0, k);
        const float dt = hz / RATE;
        data[static_cast<size_t>(s0 + i)] += Oscillator(wave, phase, dt, duty) * env.At(t, hold) * gain;
        // Summing the phase step by step lets hz change without a jump in the waveform.
        phase += dt;
    }
}

void Sound::Fm(float start, float hold, float hz, float ratio, float index, Adsr env, float gain) {
    const int s0 = static_cast<int>(start * RATE);
    const int n = static_cast<int>(env.Length(hold) * RATE);
    for (int i = 0; i < n && s0 + i < Count(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const float e = env.At(static_cast<float>(t), hold);
        const double mod = std::sin(TAU * hz * ratio * t) * index * e;
        data[static_cast<size_t>(s0 + i)] += static_cast<float>(std::sin(TAU * hz * t + mod)) * e * gain;
    }
}

void Sound::Noise(float start, float hold, float c0, float c1, Adsr env, float gain, bool band,
                  std::uint64_t seed) {
    Random rng(seed);
    Filter filter;
    const int s0 = static_cast<int>(start * RATE);
    const int n = static_cast<int>(env.Length(hold) * RATE);
    for (int i = 0; i < n && s0 + i < Count(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float k = std::clamp(t / std::max(env.Length(hold), 1e-4f), 0.0f, 1.0f);
        // True at i = 0, so the filter is tuned before its first sample; later updates are spaced
        // out to save pow and sin calls.
        if (i % 32 == 0) {
            filter.Set(c0 * std::pow(c1 / c0, k), band ? 3.0f : 0.8f);
        }
        const float x = rng.Unit() * 2.0f - 1.0f;
        const float y = band ? filter.BandPass(x) : filter.LowPass(x);
        data[static_cast<size_t>(s0 + i)] += y * env.At(t, hold) * gain;
    }
}

void Sound::Echo(float delay, float feedback, float mix) {
    const auto d = static_cast<size_t>(delay * RATE);
    std::vector<float> wet(data.size(), 0.0f);
    for (size_t i = d; i < data.size(); ++i) {
        // Feeds on its own output: with feedback 0.5 the repeats come at 0.5, 0.25 and 0.125,
        // before mix.
        wet[i] = (data[i - d] + wet[i - d]) * feedback;
    }
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] += wet[i] * mix;
    }
}

void Sound::Finish(float peak, float rms) {
    float m = 0;
    double energy = 0;
    for (float s : data) {
        m = std::max(m, std::abs(s));
        energy += static_cast<double>(s) * s;
    }
    // Two gains compete and the smaller wins: peak 0.9 over a maximum of 0.5 asks for 1.8, rms 0.2
    // over a level of 0.25 asks for 0.8. Silence gets 0.
    const auto level =
        static_cast<float>(std::sqrt(energy / static_cast<double>(std::max<size_t>(data.size(), 1))));
    // Loud enough to reach the peak, but buzzy sounds are held to the same loudness.
    const float k = m > 0 ? std::min(peak / m, level > 0 ? rms / level : peak / m) : 0.0f;
    // At most 64 samples in and 256 out. Under four samples fade is 0 and neither branch divides
    // by it.
    const size_t fade = std::min<size_t>(data.size() / 4, 64);
    for (size_t i = 0; i < data.size(); ++i) {
        float g = k;
        if (i < fade) {
            g *= static_cast<float>(i) / static_cast<float>(fade);
        }
        if (data.size() - 1 - i < fade * 4) {
            g *= static_cast<float>(data.size() - 1 - i) / static_cast<float>(fade * 4);
        }
        data[i] *= g;
    }
}

}  // namespace Contentgen::Synth
