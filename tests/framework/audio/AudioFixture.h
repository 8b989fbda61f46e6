#pragma once
// The test world with its store in a save folder and an audio backend: the null one, or OpenAL
// Soft (over its null driver) when the suite is built with VELMORA_TEST_OPENAL. The switches
// start unread, as every world's singletons do.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioSystem.h"
#include "engine/audio/OpenALAudioSystem.h"
#include "engine/store/Store.h"
#include "engine/time/Clock.h"
#include "engine/time/ClockStage.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/audio/Vibration.h"
#include "tests/support/World.h"

namespace AudioTest {

class AudioFixture : public ::testing::Test {
protected:
    ~AudioFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(saveDir, ignored);
    }

    Support::WorldOptions Options() {
        Support::WorldOptions o;
        o.store = Engine::Store::Open(saveDir);
        o.audio = MakeAudio;
        return o;
    }

    static std::unique_ptr<Engine::AudioSystem> MakeAudio(const Engine::Clock& c) {
#ifdef VELMORA_TEST_OPENAL
        std::string error;
        if (auto real = Engine::OpenALAudioSystem::Open(&error)) return real;
        ADD_FAILURE() << "OpenAL Soft with ALSOFT_DRIVERS=null: " << error;
#endif
        return std::make_unique<Engine::NullAudioSystem>(&c);
    }
    bool Real() const {
        return audio->BackendName() != std::string("null");
    }
    // Frames covering `seconds`; the real mixer gets the same time on the wall clock.
    void Run(double seconds) {
        world.Run(seconds);
        if (Real()) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    // What the null backend's voice was told; nothing to look at on the real one.
    const Engine::NullAudioSystem* Null() const {
        return dynamic_cast<const Engine::NullAudioSystem*>(audio.get());
    }

    Engine::AudioSource& Source(double seconds = 2, bool loop = false) {
        auto& s = world.scene.CreateObject("sound").AddComponent<Engine::AudioSource>();
        s.SetClip(std::make_shared<const Engine::AudioClip>(
            "tone", 1, 16, 8000, std::vector<uint8_t>(size_t(seconds * 8000) * 2)));
        s.SetLoop(loop);
        return s;
    }

    static std::filesystem::path FreshFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-audio-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temp folder");
        return pattern;
    }
    // What a later run of the game would read from the save folder.
    int Saved(const char* key) {
        Engine::Store::Options quiet;
        quiet.log = nullptr;
        return Engine::Store::Open(saveDir, quiet)->GetInt(key, -1);
    }

    std::filesystem::path saveDir = FreshFolder();
    Support::World world{Options()};
    std::unique_ptr<Engine::Store>& store = world.store;
    Engine::Clock& clock = world.clock;
    std::unique_ptr<Engine::AudioSystem>& audio = world.audio;
};

}  // namespace AudioTest
