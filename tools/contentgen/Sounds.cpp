/*
 * Composes short sound effects in code and writes each one under "Sounds/". A maker creates a
 * Sound, layers tones and noise on it at chosen start times and returns it; Bell is the shared
 * chime that several of them place repeatedly. WriteSounds walks a table of names and makers,
 * builds each sound in turn, finishes it and hands its samples to Output. Makers share no changing
 * state, so their order in the table doesn't affect how they sound.
 */
#include "tools/contentgen/Sounds.h"

#include "tools/contentgen/Synth.h"

#include <functional>
#include <string>
#include <utility>

namespace Contentgen {
namespace {

using Synth::Adsr;
using Synth::NoteHz;
using Synth::Sound;
using Synth::Wave;

constexpr Adsr PLUCK{0.002f, 0.08f, 0.0f, 0.05f};
constexpr Adsr BELL{0.002f, 0.3f, 0.0f, 0.2f};

// Layers an FM tone with a sine 12 semitones, one octave, higher at a quarter of the gain. It adds
// to what s already holds, so calls can overlap to build chords and runs.
void Bell(Sound& s, float at, float midi, float gain, float hold = 0.05f) {
    s.Fm(at, hold, NoteHz(midi), 3.5f, 2.0f, Adsr{0.002f, 0.25f, 0.15f, 0.25f}, gain);
    s.Tone(at, hold, NoteHz(midi + 12), NoteHz(midi + 12), Wave::SINE, BELL, gain * 0.25f);
}

Sound Coin() {
    Sound s(0.45f);
    s.Tone(0.0f, 0.05f, NoteHz(83), NoteHz(83), Wave::SQUARE, Adsr{0.001f, 0.05f, 0.5f, 0.01f}, 0.25f, 0.5f);
    s.Tone(0.055f, 0.12f, NoteHz(88), NoteHz(88), Wave::SQUARE, Adsr{0.001f, 0.15f, 0.3f, 0.2f}, 0.25f, 0.5f);
    s.Tone(0.055f, 0.12f, NoteHz(88), NoteHz(88), Wave::SINE, Adsr{0.001f, 0.2f, 0.3f, 0.2f}, 0.35f);
    s.Echo(0.07f, 0.3f, 0.3f);
    return s;
}

Sound Boost() {
    Sound s(0.6f);
    s.Noise(0.0f, 0.35f, 500.0f, 6000.0f, Adsr{0.05f, 0.2f, 0.6f, 0.2f}, 0.8f, true, 11);
    s.Tone(0.0f, 0.4f, 180.0f, 720.0f, Wave::SAW, Adsr{0.02f, 0.2f, 0.5f, 0.15f}, 0.18f);
    s.Tone(0.0f, 0.4f, 360.0f, 1440.0f, Wave::SQUARE, Adsr{0.02f, 0.2f, 0.4f, 0.15f}, 0.08f, 0.25f);
    return s;
}

Sound Plate() {
    Sound s(0.22f);
    s.Tone(0.0f, 0.06f, 190.0f, 70.0f, Wave::SINE, Adsr{0.001f, 0.08f, 0.2f, 0.1f}, 0.9f);
    s.Noise(0.0f, 0.02f, 1800.0f, 400.0f, Adsr{0.001f, 0.03f, 0.0f, 0.03f}, 0.5f, false, 12);
    return s;
}

Sound Trampoline() {
    Sound s(0.55f);
    // Boing: a rising glide with a wobble from two close tones beating.
    s.Tone(0.0f, 0.35f, 160.0f, 620.0f, Wave::TRIANGLE, Adsr{0.003f, 0.1f, 0.7f, 0.15f}, 0.5f);
    // The two glides differ by 8 Hz at the start and 35 Hz at the end, so the wobble speeds up as
    // the pitch rises.
    s.Tone(0.0f, 0.35f, 168.0f, 655.0f, Wave::SINE, Adsr{0.003f, 0.1f, 0.6f, 0.15f}, 0.35f);
    s.Tone(0.0f, 0.03f, 90.0f, 60.0f, Wave::SINE, Adsr{0.001f, 0.04f, 0.0f, 0.04f}, 0.6f);
    return s;
}

Sound Click() {
    Sound s(0.07f);
    s.Tone(0.0f, 0.012f, 1900.0f, 1100.0f, Wave::SINE, Adsr{0.0005f, 0.02f, 0.0f, 0.02f}, 0.7f);
    s.Noise(0.0f, 0.004f, 5000.0f, 3000.0f, Adsr{0.0005f, 0.006f, 0.0f, 0.005f}, 0.4f, true, 13);
    return s;
}

Sound Select() {
    Sound s(0.4f);
    Bell(s, 0.0f, 84, 0.5f);
    Bell(s, 0.07f, 91, 0.5f);
    return s;
}

Sound Error() {
    Sound s(0.32f);
    s.Tone(0.0f, 0.1f, 233.0f, 233.0f, Wave::SQUARE, Adsr{0.002f, 0.05f, 0.6f, 0.03f}, 0.3f, 0.3f);
    s.Tone(0.13f, 0.12f, 185.0f, 175.0f, Wave::SQUARE, Adsr{0.002f, 0.05f, 0.6f, 0.05f}, 0.3f, 0.3f);
    return s;
}

Sound Cancel() {
    Sound s(0.25f);
    s.Tone(0.0f, 0.14f, 700.0f, 330.0f, Wave::TRIANGLE, Adsr{0.002f, 0.1f, 0.5f, 0.08f}, 0.6f);
    return s;
}

Sound Revive() {
    Sound s(1.0f);
    const float notes[] = {72, 76, 79, 84, 88};
    // Start times step by 0.07, so the last of the five bells begins at 0.28, just before the low
    // tone at 0.3 comes in beneath them.
    for (int i = 0; i < 5; ++i) {
        Bell(s, 0.07f * static_cast<float>(i), notes[i], 0.45f, 0.08f);
    }
    s.Tone(0.3f, 0.3f, NoteHz(60), NoteHz(60), Wave::TRIANGLE, Adsr{0.1f, 0.2f, 0.6f, 0.3f}, 0.3f);
    s.Echo(0.11f, 0.35f, 0.4f);
    return s;
}

Sound Capture() {
    Sound s(0.28f);
    s.Noise(0.0f, 0.01f, 7000.0f, 2500.0f, Adsr{0.0005f, 0.02f, 0.0f, 0.02f}, 0.8f, true, 14);
    s.Tone(0.0f, 0.01f, 900.0f, 500.0f, Wave::SINE, Adsr{0.0005f, 0.02f, 0.0f, 0.02f}, 0.3f);
    // Second of two clicks, 0.09 after the first and pitched lower.
    s.Noise(0.09f, 0.015f, 5000.0f, 1500.0f, Adsr{0.0005f, 0.03f, 0.0f, 0.04f}, 0.7f, true, 15);
    s.Tone(0.09f, 0.01f, 600.0f, 350.0f, Wave::SINE, Adsr{0.0005f, 0.03f, 0.0f, 0.03f}, 0.3f);
    return s;
}

Sound WheelSpin() {
    Sound s(1.0f);
    // Ratchet ticks that slow down, over a soft whir.
    float t = 0.0f, gap = 0.035f;
    int i = 0;
    // Each gap is 6 percent longer than the last, from 0.035 to about 0.084, which gives 17 ticks
    // with the last near 0.899. Each tick passes Noise its own number from 100 up, apart from the
    // 11 to 18 used elsewhere.
    while (t < 0.9f) {
        s.Tone(t, 0.004f, 2400.0f, 1500.0f, Wave::SINE, Adsr{0.0005f, 0.012f, 0.0f, 0.01f}, 0.45f);
        s.Noise(t, 0.003f, 4000.0f, 3000.0f, Adsr{0.0005f, 0.006f, 0.0f, 0.004f}, 0.25f, true,
                static_cast<std::uint64_t>(100 + i++));
        t += gap;
        gap *= 1.06f;
    }
    s.Noise(0.0f, 0.6f, 600.0f, 300.0f, Adsr{0.1f, 0.3f, 0.5f, 0.3f}, 0.25f, true, 16);
    return s;
}

Sound WheelLand() {
    Sound s(0.95f);
    const float chord[] = {72, 76, 79};
    for (float n : chord) {
        s.Tone(0.0f, 0.35f, NoteHz(n), NoteHz(n), Wave::SQUARE, Adsr{0.004f, 0.2f, 0.4f, 0.3f}, 0.14f, 0.25f);
    }
    // The bells repeat the chord an octave up, one note at a time: 72, 76 and 79 become 84, 88 and
    // 91.
    Bell(s, 0.12f, 84, 0.35f);
    Bell(s, 0.2f, 88, 0.3f);
    Bell(s, 0.28f, 91, 0.3f);
    s.Echo(0.09f, 0.3f, 0.35f);
    return s;
}

// k counts from 1 and raises both bells by 3 semitones a step: the lower note is 79, 82 or 85 and
// the upper, a fifth above, 86, 89 or 92.
Sound PresentActive(int k) {
    Sound s(0.32f);
    const float base = 79.0f + 3.0f * static_cast<float>(k - 1);
    Bell(s, 0.0f, base, 0.5f);
    Bell(s, 0.05f, base + 7, 0.3f);
    return s;
}

Sound PresentClick() {
    Sound s(0.12f);
    s.Tone(0.0f, 0.04f, 380.0f, 950.0f, Wave::SINE, Adsr{0.002f, 0.04f, 0.3f, 0.04f}, 0.8f);
    return s;
}

Sound Notification() {
    Sound s(0.6f);
    Bell(s, 0.0f, 79, 0.5f, 0.06f);
    Bell(s, 0.1f, 86, 0.5f, 0.1f);
    s.Echo(0.12f, 0.25f, 0.3f);
    return s;
}

Sound Unlock() {
    Sound s(0.9f);
    const float notes[] = {72, 74, 76, 79, 81, 84, 88, 91};
    for (int i = 0; i < 8; ++i) {
        Bell(s, 0.045f * static_cast<float>(i), notes[i], 0.35f);
    }
    s.Echo(0.1f, 0.3f, 0.35f);
    return s;
}

Sound Reward() {
    Sound s(0.9f);
    // The fixed seed keeps the pattern the same on each run. Swapping the two draws in the loop
    // would change it, since both use the same generator.
    Random rng(17);
    for (int i = 0; i < 12; ++i) {
        // The random shift stays below the 0.05 step, so notes keep their order and the last
        // starts before 0.6.
        const float t = 0.05f * static_cast<float>(i) + rng.Range(0.0f, 0.02f);
        const float n = static_cast<float>(rng.Int(0, 3)) * 2.0f + 86.0f;
        s.Tone(t, 0.03f, NoteHz(n), NoteHz(n), Wave::SQUARE, Adsr{0.001f, 0.06f, 0.2f, 0.08f}, 0.12f, 0.5f);
        s.Tone(t, 0.03f, NoteHz(n), NoteHz(n), Wave::SINE, Adsr{0.001f, 0.08f, 0.2f, 0.1f}, 0.2f);
    }
    return s;
}

Sound Win() {
    Sound s(1.0f);
    const float melody[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const float t = 0.11f * static_cast<float>(i);
        // The last note is held longer, from 0.33 to 0.68, before it fades.
        const float hold = i == 3 ? 0.35f : 0.08f;
        s.Tone(t, hold, NoteHz(melody[i]), NoteHz(melody[i]), Wave::SQUARE, Adsr{0.003f, 0.1f, 0.6f, 0.15f},
               0.2f, 0.25f);
        s.Tone(t, hold, NoteHz(melody[i] - 12), NoteHz(melody[i] - 12), Wave::TRIANGLE,
               Adsr{0.003f, 0.1f, 0.7f, 0.15f}, 0.3f);
    }
    s.Echo(0.1f, 0.3f, 0.3f);
    return s;
}

Sound Lose() {
    Sound s(0.8f);
    const float notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        s.Tone(0.16f * static_cast<float>(i), 0.12f, NoteHz(notes[i]), NoteHz(notes[i]), Wave::SQUARE,
               Adsr{0.003f, 0.1f, 0.5f, 0.05f}, 0.2f, 0.5f);
    }
    // Starts at 0.48, where a fourth loop note would fall, and slides down six semitones from 64
    // to 58.
    s.Tone(0.48f, 0.2f, NoteHz(64), NoteHz(58), Wave::SQUARE, Adsr{0.003f, 0.1f, 0.5f, 0.1f}, 0.2f, 0.5f);
    return s;
}

Sound Whoosh() {
    Sound s(0.3f);
    s.Noise(0.0f, 0.15f, 600.0f, 3500.0f, Adsr{0.06f, 0.1f, 0.4f, 0.1f}, 0.9f, true, 18);
    return s;
}

Sound Pop() {
    Sound s(0.1f);
    s.Tone(0.0f, 0.02f, 700.0f, 1400.0f, Wave::SINE, Adsr{0.001f, 0.03f, 0.0f, 0.03f}, 0.8f);
    return s;
}

}  // namespace

void WriteSounds(Output& out) {
    // The names become file names under Sounds/. Makers in the table take no arguments, so the
    // lambdas fix k for PresentActive.
    const std::pair<const char*, std::function<Sound()>> sounds[] = {
        {"coin", Coin},
        {"boost", Boost},
        {"plate", Plate},
        {"trampoline", Trampoline},
        {"click", Click},
        {"select", Select},
        {"error", Error},
        {"cancel", Cancel},
        {"revive", Revive},
        {"capture", Capture},
        {"wheel_spin", WheelSpin},
        {"wheel_land", WheelLand},
        {"present_active1", [] { return PresentActive(1); }},
        {"present_active2", [] { return PresentActive(2); }},
        {"present_active3", [] { return PresentActive(3); }},
        {"present_click", PresentClick},
        {"notification", Notification},
        {"unlock", Unlock},
        {"reward", Reward},
        {"win", Win},
        {"lose", Lose},
        {"whoosh", Whoosh},
        {"pop", Pop},
    };
    for (const auto& [name, make] : sounds) {
        Sound s = make();
        // Every sound gets the same finishing values, and Finish runs before Samples is read so
        // that its result reaches the file.
        s.Finish(0.7f, 0.22f);
        out.Wav(std::string("Sounds/") + name, s.Samples(), Synth::RATE, 1);
    }
}

}  // namespace Contentgen
