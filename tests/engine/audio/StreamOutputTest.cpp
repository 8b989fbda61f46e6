// What a streamed, looping track sounds like: OpenAL Soft's wave writer records the mix, which
// must be the tone without a gap or a jump, across the ring's refills and the loop point.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OggVorbis.h"
#include "engine/audio/OpenALAudioSystem.h"
#include "engine/core/Scene.h"
#include "tests/engine/audio/OggFiles.h"

namespace {

TEST(StreamOutput, ALoopingTrackPlaysWithoutAGapOrAJump) {
    AudioTest::TempFolder folder;
    // 440 Hz, 0.5 s, looping from 0.25 s: 110 whole cycles in the loop, so a true loop is seamless.
    auto file = folder.path / "tone.ogg";
    AudioTest::WriteBytes(file, AudioTest::ToneOgg(0.5, 11025, 440));
    std::string error;
    auto clip = Engine::LoadOgg(file, &error);
    ASSERT_TRUE(clip) << error;
    std::filesystem::remove(VELMORA_WAVE_OUTPUT);
    {
        auto audio = Engine::OpenALAudioSystem::Open(&error);
        ASSERT_TRUE(audio) << "OpenAL Soft with ALSOFT_DRIVERS=wave: " << error;
        Engine::Scene scene;
        audio->Attach(scene);
        auto& s = scene.CreateObject("music").AddComponent<Engine::AudioSource>();
        s.SetClip(clip);
        s.SetLoop(true);
        s.Play();
        for (int i = 0; i < 320; ++i) {  // 1.6 s of frames
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            audio->Update();
        }
        audio->Detach();
    }  // closing the device finishes the file
    auto recorded = Engine::LoadWav(std::filesystem::path(VELMORA_WAVE_OUTPUT), &error);
    ASSERT_TRUE(recorded) << error;
    ASSERT_EQ(recorded->GetChannels(), 2);
    ASSERT_EQ(recorded->GetBitsPerSample(), 16);
    const auto* pcm = reinterpret_cast<const int16_t*>(recorded->GetData().data());
    const size_t frames = recorded->GetSamples();
    size_t start = 0;
    while (start < frames && std::abs(pcm[start * 2]) < 1000) ++start;
    const size_t span = 44100;  // 1 s: four loops and many refills
    ASSERT_GE(frames, start + span + 2000) << "the tone began late or the file is short";
    start += 2000;  // past the mixer's fade in

    double peak = 0;
    for (size_t i = start; i < start + span; ++i) peak = std::max(peak, double(std::abs(pcm[i * 2])));
    const double steepest = peak * 6.283185307179586 * 440 / 44100;  // of the sine itself
    for (size_t w = start; w + 441 <= start + span; w += 441) {
        double energy = 0;
        for (size_t i = w; i < w + 441; ++i) energy += double(pcm[i * 2]) * pcm[i * 2];
        ASSERT_GT(std::sqrt(energy / 441), peak * 0.5) << "a gap " << double(w - start) / 44100 << " s in";
    }
    for (size_t i = start + 1; i < start + span; ++i) {
        ASSERT_LE(std::abs(pcm[i * 2] - pcm[(i - 1) * 2]), steepest * 1.3 + 200)
            << "a jump " << double(i - start) / 44100 << " s in";
    }
}

}  // namespace
