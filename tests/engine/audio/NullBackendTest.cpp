// What only the null backend can show exactly: offsets in game time, what each voice was told,
// and the voice limit.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"

using Engine::AudioSource;

namespace {

std::shared_ptr<const Engine::AudioClip> Tone(double seconds) {
    return std::make_shared<const Engine::AudioClip>("tone", 1, 16, 8000,
                                                     std::vector<uint8_t>(size_t(seconds * 8000) * 2));
}

struct NullBackend : ::testing::Test {
    NullBackend() { audio.Attach(scene); }
    AudioSource& Make(double seconds) {
        auto& s = scene.CreateObject("sound").AddComponent<AudioSource>();
        s.SetClip(Tone(seconds));
        return s;
    }
    Engine::Scene scene;
    Engine::Clock clock;
    Engine::NullAudioSystem audio{&clock};
};

TEST_F(NullBackend, OffsetFollowsGameTimeTimesPitch) {
    AudioSource& s = Make(1);
    s.Play();
    clock.AdvanceGame(0.25);
    EXPECT_FLOAT_EQ(s.GetTime(), 0.25f);
    s.SetPitch(2);
    clock.AdvanceGame(0.1);
    EXPECT_FLOAT_EQ(s.GetTime(), 0.45f);
    s.Pause();
    clock.AdvanceGame(5);
    EXPECT_FLOAT_EQ(s.GetTime(), 0.45f);
    s.UnPause();
    clock.AdvanceGame(0.25);  // reaches 0.95
    EXPECT_TRUE(s.IsPlaying());
    clock.AdvanceGame(0.05);  // and the end
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.GetTime(), 0.0f);

    s.SetLoop(true);
    s.SetPitch(1);
    s.Play();
    clock.AdvanceGame(2.3);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.GetTime(), 0.3f, 1e-5f);
}

TEST_F(NullBackend, VoicesHearWhatTheSourceSays) {
    AudioSource& s = Make(1);
    s.SetVolume(1.5f);
    s.SetPitch(-1);
    s.SetLoop(true);
    EXPECT_EQ(s.GetVolume(), 1.0f);
    EXPECT_EQ(s.GetPitch(), 0.0f);
    auto v = audio.InspectVoice(s);
    EXPECT_EQ(v.gain, 1.0f);
    EXPECT_EQ(v.pitch, 0.0f);
    EXPECT_TRUE(v.loop);

    // Positions reach the voice only for spatial sources, and follow the transform per Update.
    s.GetTransform().SetPosition({1, 2, 3});
    audio.Update();
    EXPECT_FALSE(audio.InspectVoice(s).spatial);
    EXPECT_EQ(audio.InspectVoice(s).position, (Engine::Vector3{}));
    s.SetSpatial(true);
    EXPECT_EQ(audio.InspectVoice(s).position, (Engine::Vector3{1, 2, 3}));
    s.GetTransform().SetPosition({4, 5, 6});
    EXPECT_EQ(audio.InspectVoice(s).position, (Engine::Vector3{1, 2, 3}));
    audio.Update();
    EXPECT_EQ(audio.InspectVoice(s).position, (Engine::Vector3{4, 5, 6}));

    // Settings made while inactive reach the voice on activation.
    s.GetGameObject().SetActive(false);
    s.SetVolume(0.3f);
    s.GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(audio.InspectVoice(s).gain, 0.3f);

    Engine::GameObject& camera = scene.CreateObject("camera");
    camera.GetTransform().SetPosition({0, 10, -5});
    audio.SetListener(&camera.GetTransform());
    EXPECT_EQ(audio.ListenerPosition(), (Engine::Vector3{0, 10, -5}));
    camera.GetTransform().SetPosition({0, 9, -5});
    audio.Update();
    EXPECT_EQ(audio.ListenerPosition(), (Engine::Vector3{0, 9, -5}));
    scene.Destroy(camera);
    scene.FlushDestroyed();
    audio.Update();  // the listener's transform is gone: nothing follows it any more
}

TEST_F(NullBackend, VoicesArePooledUpToTheLimit) {
    Engine::NullAudioSystem small(&clock, 2);
    audio.Detach();
    small.Attach(scene);
    AudioSource& a = Make(1);
    AudioSource& b = Make(1);
    AudioSource& c = Make(1);
    EXPECT_TRUE(a.HasVoice() && b.HasVoice());
    EXPECT_FALSE(c.HasVoice());
    c.Play();
    EXPECT_FALSE(c.IsPlaying());
    // A freed voice goes to the next source that becomes active.
    a.GetGameObject().SetActive(false);
    c.GetGameObject().SetActive(false);
    c.GetGameObject().SetActive(true);
    EXPECT_TRUE(c.HasVoice());
    c.Play();
    EXPECT_TRUE(c.IsPlaying());
    small.Detach();
}

}  // namespace
