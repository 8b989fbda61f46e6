// Runs with ALSOFT_DRIVERS naming no driver, as on a machine without a sound device.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALAudioSystem.h"

namespace {

std::string Read(std::FILE* f) {
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += char(c);
    return text;
}

TEST(AudioFallback, NoDeviceMeansTheNullBackendSaidOnce) {
    std::string error;
    EXPECT_FALSE(Engine::OpenALAudioSystem::Open(&error));
    EXPECT_EQ(error, "no sound device could be opened");

    std::FILE* log = std::tmpfile();
    ASSERT_TRUE(log);
    auto audio = Engine::CreateAudioSystem(Engine::AudioOptions{.headless = false, .log = log});
    ASSERT_TRUE(audio);
    EXPECT_STREQ(audio->BackendName(), "null");
    EXPECT_EQ(Read(log), "velmora: no sound device could be opened; the game runs without sound\n");
    std::fclose(log);
}

}  // namespace
