// Every case runs on both backends: the null one and OpenAL Soft over its null output driver
// (ALSOFT_DRIVERS=null), so both keep the same rules; and each with decoded clips and with
// clips streamed from Ogg Vorbis files, so streamed music behaves as decoded sound does.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioSystem.h"
#include "engine/audio/OggVorbis.h"
#include "engine/audio/OpenALAudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/time/Clock.h"
#include "engine/tween/Manager.h"
#include "tests/engine/audio/OggFiles.h"

using Engine::AudioClip;
using Engine::AudioSource;

namespace {

enum class Backend { Null, OpenAL, NullStreamed, OpenALStreamed };
const char* NameOf(Backend b) {
    switch (b) {
        case Backend::Null:
            return "Null";
        case Backend::OpenAL:
            return "OpenAL";
        case Backend::NullStreamed:
            return "NullStreamed";
        case Backend::OpenALStreamed:
            return "OpenALStreamed";
    }
    return "?";
}
void PrintTo(Backend b, std::ostream* os) {
    *os << NameOf(b);
}

// One sample at 8 kHz, and a little for float rounding.
constexpr float kSample = 1.0f / 8000 + 1e-4f;

class Sources : public ::testing::TestWithParam<Backend> {
protected:
    bool Real() const { return GetParam() == Backend::OpenAL || GetParam() == Backend::OpenALStreamed; }
    bool Streamed() const {
        return GetParam() == Backend::NullStreamed || GetParam() == Backend::OpenALStreamed;
    }

    // Silence at 8 kHz, decoded or streamed from a file as the case runs (a clip of no length
    // is always decoded: a file needs samples).
    std::shared_ptr<const AudioClip> Tone(double seconds, int channels = 1) {
        size_t frames = size_t(seconds * 8000);
        if (!Streamed() || frames == 0)
            return std::make_shared<const AudioClip>("tone", channels, 16, 8000,
                                                     std::vector<uint8_t>(frames * size_t(channels) * 2, 0));
        std::vector<unsigned char> bytes;
        Contentgen::EncodeOgg(std::vector<float>(frames * size_t(channels), 0.0f), 8000, channels, 0, 1, 0.4f,
                              bytes);
        auto file = folder.path / ("tone" + std::to_string(++files) + ".ogg");
        AudioTest::WriteBytes(file, bytes);
        std::string error;
        auto clip = Engine::LoadOgg(file, &error);
        EXPECT_TRUE(clip) << error;
        return clip;
    }

    void SetUp() override {
        if (!Real()) {
            audio = std::make_unique<Engine::NullAudioSystem>(&clock);
        } else {
            std::string error;
            audio = Engine::OpenALAudioSystem::Open(&error);
            ASSERT_TRUE(audio) << "OpenAL Soft with ALSOFT_DRIVERS=null: " << error;
        }
        audio->Attach(scene);
    }

    // Lets playback run: game time for the null backend, wall time for the real mixer.
    void Pass(double seconds) {
        clock.AdvanceGame(seconds);
        if (Real()) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        audio->Update();  // feeds streamed voices, as every frame does
    }

    // Until the source stops by itself, within `limit` seconds.
    bool EndsWithin(AudioSource& s, double limit) {
        for (double t = 0; t < limit; t += 0.01) {
            if (!s.IsPlaying()) return true;
            Pass(0.01);
        }
        return !s.IsPlaying();
    }

    AudioSource& Make(std::shared_ptr<const AudioClip> clip, bool active = true) {
        Engine::GameObject& o = scene.CreateObject("sound", nullptr, active);
        auto& s = o.AddComponent<AudioSource>();
        s.SetClip(std::move(clip));
        return s;
    }

    AudioTest::TempFolder folder;
    int files = 0;
    Engine::Scene scene;
    Engine::Clock clock;
    std::unique_ptr<Engine::AudioSystem> audio;
};

TEST_P(Sources, ControlsFollowOneStateMachine) {
    AudioSource& s = Make(Tone(2));
    ASSERT_TRUE(s.HasVoice());
    struct Step {
        void (AudioSource::*action)();
        const char* name;
        bool playing, paused;
    };
    const Step steps[] = {
        {&AudioSource::Pause, "pause while stopped", false, false},
        {&AudioSource::UnPause, "unpause while stopped", false, false},
        {&AudioSource::Play, "play", true, false},
        {&AudioSource::UnPause, "unpause while playing", true, false},
        {&AudioSource::Pause, "pause", false, true},
        {&AudioSource::Pause, "pause again", false, true},
        {&AudioSource::UnPause, "unpause", true, false},
        {&AudioSource::Play, "play while playing", true, false},
        {&AudioSource::Pause, "pause before play", false, true},
        {&AudioSource::Play, "play while paused", true, false},
        {&AudioSource::Stop, "stop", false, false},
        {&AudioSource::Stop, "stop again", false, false},
        {&AudioSource::Play, "play after stop", true, false},
        {&AudioSource::Pause, "pause before stop", false, true},
        {&AudioSource::Stop, "stop while paused", false, false},
    };
    for (const Step& step : steps) {
        (s.*step.action)();
        EXPECT_EQ(s.IsPlaying(), step.playing) << step.name;
        EXPECT_EQ(s.IsPaused(), step.paused) << step.name;
    }
    EXPECT_EQ(s.GetTime(), 0.0f);
}

TEST_P(Sources, PauseHoldsTheTimeAndSetTimeSeeks) {
    AudioSource& s = Make(Tone(2));
    s.Play();
    Pass(0.1);
    s.Pause();
    float held = s.GetTime();
    EXPECT_GT(held, 0.0f);
    EXPECT_LT(held, 1.0f);
    Pass(0.1);
    EXPECT_EQ(s.GetTime(), held);

    s.SetTime(1.5f);
    EXPECT_NEAR(s.GetTime(), 1.5f, kSample);
    EXPECT_TRUE(s.IsPaused());
    s.UnPause();
    Pass(0.05);
    EXPECT_GE(s.GetTime(), 1.5f - kSample);
    s.Stop();
    EXPECT_EQ(s.GetTime(), 0.0f);
}

TEST_P(Sources, TimeSetWhileStoppedIsWhereTheNextPlayStarts) {
    AudioSource& s = Make(Tone(2));
    s.SetTime(1.2f);
    EXPECT_FLOAT_EQ(s.GetTime(), 1.2f);
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_GE(s.GetTime(), 1.2f - kSample);
    EXPECT_LT(s.GetTime(), 1.9f);
    s.Stop();
    s.Play();  // only once: a later Play starts at 0 again
    EXPECT_LT(s.GetTime(), 0.5f);

    s.Stop();
    s.SetTime(-3);
    EXPECT_EQ(s.GetTime(), 0.0f);
    s.SetTime(99);
    EXPECT_FLOAT_EQ(s.GetTime(), 2.0f);
    s.Play();  // at the very end: nothing left to hear
    EXPECT_FALSE(s.IsPlaying());
}

TEST_P(Sources, ClipChangeStopsAndTheNextPlayUsesTheNewClip) {
    AudioSource& s = Make(Tone(1));
    s.Play();
    s.SetClip(Tone(3, 2));
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.GetTime(), 0.0f);
    s.SetTime(2.5f);  // beyond the old clip: only the new one is that long
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_GE(s.GetTime(), 2.5f - kSample);

    s.SetClip(nullptr);
    EXPECT_FALSE(s.IsPlaying());
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
}

TEST_P(Sources, AClipEndsUnlessItLoops) {
    AudioSource& once = Make(Tone(0.05));
    AudioSource& looped = Make(Tone(0.05));
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    EXPECT_TRUE(EndsWithin(once, 2.0));
    EXPECT_EQ(once.GetTime(), 0.0f);
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_LT(looped.GetTime(), 0.05f + kSample);

    AudioSource& empty = Make(Tone(0));
    empty.Play();
    EXPECT_TRUE(EndsWithin(empty, 1.0));
}

TEST_P(Sources, OnlyActiveSourcesPlayAndDeactivationStopsThem) {
    AudioSource& inactive = Make(Tone(1), false);
    inactive.Play();
    EXPECT_FALSE(inactive.HasVoice());
    EXPECT_FALSE(inactive.IsPlaying());
    inactive.SetTime(0.5f);  // kept for the first Play once active
    EXPECT_FLOAT_EQ(inactive.GetTime(), 0.5f);

    AudioSource& s = Make(Tone(1));
    s.SetVolume(0.25f);
    s.Play();
    s.GetGameObject().SetActive(false);
    EXPECT_FALSE(s.HasVoice());
    EXPECT_FALSE(s.IsPlaying());
    s.GetGameObject().SetActive(true);
    EXPECT_TRUE(s.HasVoice());
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.GetVolume(), 0.25f);

    s.Play();
    s.SetEnabled(false);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(audio->GetSources().empty());  // `inactive` never joined, `s` left
    s.SetEnabled(true);
    EXPECT_EQ(audio->GetSources().size(), 1u);

    inactive.GetGameObject().SetActive(true);
    inactive.Play();
    EXPECT_GE(inactive.GetTime(), 0.5f - kSample);
}

TEST_P(Sources, PlayOnAwakePlaysAtEveryActivation) {
    Engine::GameObject& o = scene.CreateObject("music", nullptr, false);
    auto& s = o.AddComponent<AudioSource>();
    s.SetClip(Tone(1));
    s.playOnAwake = true;
    o.SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_P(Sources, DestroyedSourcesLeaveAndTheirFadesEnd) {
    Engine::Tween::Manager tweens;
    Engine::Services services;
    services.tweens = &tweens;
    Engine::ServicesScope scope(services);

    AudioSource& s = Make(Tone(1));
    AudioSource& other = Make(Tone(1));
    s.Play();
    Engine::Tween::Sequence fade = tweens.CreateSequence();
    fade.AppendInterval(1).SetTarget(&s);
    scene.Destroy(s.GetGameObject());
    scene.FlushDestroyed();
    EXPECT_FALSE(fade.IsValid());
    ASSERT_EQ(audio->GetSources().size(), 1u);
    EXPECT_EQ(audio->GetSources()[0], &other);
    other.Play();
    EXPECT_TRUE(other.IsPlaying());
}

TEST_P(Sources, PauseAllResumesOnlyWhatItPaused) {
    auto clip = Tone(2);
    AudioSource& playing = Make(clip);
    AudioSource& pausedBefore = Make(clip);
    AudioSource& stopped = Make(clip);
    AudioSource& stoppedBetween = Make(clip);
    AudioSource& resumedAndPausedBetween = Make(clip);
    AudioSource& inactive = Make(clip, false);
    for (AudioSource* s : {&playing, &pausedBefore, &stoppedBetween, &resumedAndPausedBetween}) s->Play();
    pausedBefore.Pause();

    audio->PauseAll();
    for (AudioSource* s : {&playing, &pausedBefore, &stoppedBetween, &resumedAndPausedBetween})
        EXPECT_TRUE(s->IsPaused());
    EXPECT_FALSE(stopped.IsPlaying() || stopped.IsPaused());
    stoppedBetween.Stop();
    resumedAndPausedBetween.UnPause();
    resumedAndPausedBetween.Pause();

    audio->ResumeAll();
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_TRUE(pausedBefore.IsPaused());
    EXPECT_FALSE(stopped.IsPlaying());
    EXPECT_FALSE(stoppedBetween.IsPlaying());
    EXPECT_TRUE(resumedAndPausedBetween.IsPaused());
    EXPECT_FALSE(inactive.IsPlaying());

    audio->ResumeAll();  // a second resume finds nothing more to do
    EXPECT_TRUE(pausedBefore.IsPaused());
}

TEST_P(Sources, DetachAndAttachAgain) {
    AudioSource& s = Make(Tone(1));
    s.Play();
    audio->Detach();
    EXPECT_FALSE(s.HasVoice());
    EXPECT_FALSE(s.IsPlaying());
    AudioSource& later = Make(Tone(1));
    EXPECT_FALSE(later.HasVoice());
    audio->Attach(scene);
    EXPECT_TRUE(s.HasVoice());
    EXPECT_TRUE(later.HasVoice());
    EXPECT_EQ(audio->GetSources().size(), 2u);
}

TEST_P(Sources, SourcesOutliveTheirSystemSafely) {
    AudioSource& s = Make(Tone(1));
    s.Play();
    audio.reset();
    EXPECT_FALSE(s.HasVoice());
    s.Play();
    s.SetVolume(0.5f);
    EXPECT_FALSE(s.IsPlaying());
    scene.Destroy(s.GetGameObject());
    scene.FlushDestroyed();
}

INSTANTIATE_TEST_SUITE_P(Backends, Sources,
                         ::testing::Values(Backend::Null, Backend::OpenAL, Backend::NullStreamed,
                                           Backend::OpenALStreamed),
                         [](const ::testing::TestParamInfo<Backend>& p) { return NameOf(p.param); });

}  // namespace
