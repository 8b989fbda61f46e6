// Streamed music on both backends (OpenAL Soft over its null output driver): playing on
// across the loop point as the ring is refilled, a track change that allocates nothing once
// warm, and a file that goes bad giving a message and silence.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioSystem.h"
#include "engine/audio/OggVorbis.h"
#include "engine/audio/OpenALAudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "tests/engine/audio/AllocationCounter.h"
#include "tests/engine/audio/OggFiles.h"

using Engine::AudioClip;
using Engine::AudioSource;

namespace {

enum class Backend { Null, OpenAL };

class Streams : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Null) {
            audio = std::make_unique<Engine::NullAudioSystem>(&clock);
        } else {
            std::string error;
            audio = Engine::OpenALAudioSystem::Open(&error);
            ASSERT_TRUE(audio) << "OpenAL Soft with ALSOFT_DRIVERS=null: " << error;
        }
        audio->Attach(scene);
    }

    std::shared_ptr<const AudioClip> Track(const char* name, double seconds, size_t loopStart) {
        auto file = folder.path / name;
        AudioTest::WriteBytes(file, AudioTest::ToneOgg(seconds, loopStart));
        std::string error;
        auto clip = Engine::LoadOgg(file, &error);
        EXPECT_TRUE(clip) << error;
        return clip;
    }

    AudioSource& Make(std::shared_ptr<const AudioClip> clip) {
        auto& s = scene.CreateObject("music").AddComponent<AudioSource>();
        s.SetClip(std::move(clip));
        s.SetLoop(true);
        return s;
    }

    // One frame: game time for the null backend, wall time for the real mixer, then the feed.
    void Frame(double seconds) {
        clock.AdvanceGame(seconds);
        if (GetParam() == Backend::OpenAL)
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        audio->Update();
    }

    AudioTest::TempFolder folder;
    Engine::Scene scene;
    Engine::Clock clock;
    std::unique_ptr<Engine::AudioSystem> audio;
};

TEST_P(Streams, KeepPlayingAcrossTheLoopPoint) {
    // 0.6 s with its loop from 0.2 s: the ring (0.74 s) is refilled several times over 2 s.
    AudioSource& s = Make(Track("a.ogg", 0.6, 8820));
    s.Play();
    float last = s.GetTime();
    int loops = 0;
    for (double t = 0; t < 2.0; t += 0.01) {
        Frame(0.01);
        ASSERT_TRUE(s.IsPlaying()) << "at " << t << " s";
        float now = s.GetTime();
        ASSERT_GE(now, 0.0f);
        ASSERT_LE(now, 0.6f);
        if (now < last) {
            ++loops;
            EXPECT_GE(now, 0.2f - 0.02f) << "a loop goes back to the loop point, not the start";
        }
        last = now;
    }
    EXPECT_GE(loops, 2);
}

TEST_P(Streams, TrackChangeAllocatesNothingOnceWarm) {
    if (!AudioTest::CountingAllocations()) GTEST_SKIP() << "the sanitizer owns the allocator";
    auto a = Track("a.ogg", 1.0, 0), b = Track("b.ogg", 0.8, 4410);
    AudioSource& s = Make(a);
    auto change = [&](const std::shared_ptr<const AudioClip>& clip) {
        s.SetTime(0);
        s.SetClip(clip);
        s.Play();
    };
    for (const auto& clip : {b, a, b, a}) {  // warm-up: each track's decoder opened once
        change(clip);
        Frame(0.02);
    }
    size_t news = 0, mallocs = 0, openal = 0;
    constexpr int kChanges = 10;
    // Each change, then the frames that feed the ring, refills and the loop included.
    for (int i = 0; i < kChanges; ++i) {
        AudioTest::Allocations before = AudioTest::AllocationsSoFar();
        change(i % 2 ? a : b);
        for (int f = 0; f < 12; ++f) Frame(0.02);
        AudioTest::Allocations after = AudioTest::AllocationsSoFar();
        news += after.news - before.news;
        mallocs += after.mallocs - before.mallocs;
        openal += after.openal - before.openal;
        EXPECT_TRUE(s.IsPlaying());
    }
    EXPECT_EQ(news, 0u);
    // No decoder, file, buffer or container of ours, nor the decoder library's. OpenAL Soft
    // 1.19 itself takes a small list node for each buffer queued on a source (the ring's
    // four a change, one a refill) and now and then a block for a source's new settings.
    EXPECT_EQ(mallocs - openal, 0u) << "of " << mallocs << " mallocs, " << openal << " in OpenAL Soft";
    EXPECT_LE(openal, size_t(10 * kChanges));

    // Decoders are kept for the two tracks played last; a third opens its file again, and
    // every track still plays from its start.
    auto c = Track("c.ogg", 0.7, 0);
    for (const auto& clip : {c, a, b, c, b, a}) {
        change(clip);
        Frame(0.05);
        EXPECT_TRUE(s.IsPlaying());
        EXPECT_GT(s.GetTime(), 0.0f);
        EXPECT_LT(s.GetTime(), 0.3f);
    }
}

TEST_P(Streams, AFileThatGoesBadIsSilentAndSaysSo) {
    auto clip = Track("a.ogg", 0.5, 0);
    AudioTest::WriteBytes(folder.path / "a.ogg", {'g', 'o', 'n', 'e'});
    ::testing::internal::CaptureStderr();
    AudioSource& s = Make(clip);
    s.Play();
    for (int i = 0; i < 5; ++i) Frame(0.01);
    std::string said = ::testing::internal::GetCapturedStderr();
    if (GetParam() == Backend::OpenAL) {
        EXPECT_FALSE(s.IsPlaying()) << "silent";
        EXPECT_NE(said.find("velmora: music is silent: " + clip->GetFile().string() + ": "),
                  std::string::npos)
            << said;
    }
    // Either way, the game goes on: the next track plays.
    s.SetClip(Track("b.ogg", 0.5, 0));
    s.Play();
    Frame(0.01);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_P(Streams, DamageInsideAPlayingFileEndsItWithoutACrash) {
    auto bytes = AudioTest::ToneOgg(3.0, 0);
    for (size_t i = bytes.size() * 2 / 5; i < bytes.size() * 2 / 5 + 200; ++i) bytes[i] ^= 0xA5;
    AudioTest::WriteBytes(folder.path / "holed.ogg", bytes);
    std::string error;
    auto clip = Engine::LoadOgg(folder.path / "holed.ogg", &error);
    if (!clip) GTEST_SKIP() << "the damage already refuses the file: " << error;
    ::testing::internal::CaptureStderr();
    AudioSource& s = Make(clip);
    s.SetLoop(false);
    s.Play();
    for (double t = 0; t < 3.5 && s.IsPlaying(); t += 0.05) {
        Frame(0.05);
        EXPECT_LE(s.GetTime(), 3.0f);
    }
    ::testing::internal::GetCapturedStderr();
    Frame(0.5);
    EXPECT_FALSE(s.IsPlaying()) << "a clip that does not loop ends";
}

INSTANTIATE_TEST_SUITE_P(Backends, Streams, ::testing::Values(Backend::Null, Backend::OpenAL),
                         [](const ::testing::TestParamInfo<Backend>& p) {
                             return p.param == Backend::Null ? "Null" : "OpenAL";
                         });

}  // namespace
