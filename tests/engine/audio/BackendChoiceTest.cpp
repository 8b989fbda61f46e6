#include <gtest/gtest.h>

#include <cstdio>

#include "engine/audio/AudioSystem.h"

namespace {

TEST(AudioBackendChoice, HeadlessIsSilentAndQuietAWindowedRunOpensTheDevice) {
    std::FILE* log = std::tmpfile();
    ASSERT_TRUE(log);
    auto headless = Engine::CreateAudioSystem(Engine::AudioOptions{.headless = true, .log = log});
    EXPECT_STREQ(headless->BackendName(), "null");
    auto windowed = Engine::CreateAudioSystem(Engine::AudioOptions{.headless = false, .log = log});
    EXPECT_STREQ(windowed->BackendName(), "OpenAL Soft");
    EXPECT_EQ(std::ftell(log), 0L);
    std::fclose(log);
}

}  // namespace
