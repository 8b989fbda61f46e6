#include "engine/resources/Png.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/store/TempDir.h"

namespace {

Engine::Bitmap Checker() {
    Engine::Bitmap image{3, 2, {}};
    for (int i = 0; i < 6; ++i) {
        image.rgba.insert(image.rgba.end(),
                          {uint8_t(i * 40), uint8_t(255 - i), uint8_t(i % 2 * 255), uint8_t(i * 50)});
    }
    return image;
}

TEST(Png, RoundTripsThroughAFile) {
    TempDir dir;
    const auto image = Checker();
    Engine::SavePng(dir.path / "c.png", image);
    const auto loaded = Engine::LoadPng(dir.path / "c.png");
    EXPECT_EQ(loaded.width, 3);
    EXPECT_EQ(loaded.height, 2);
    EXPECT_EQ(loaded.rgba, image.rgba);
}

TEST(Png, BadInputIsAClearError) {
    auto encoded = Engine::EncodePng(Checker());
    std::vector<uint8_t> truncated(encoded.begin(), encoded.begin() + static_cast<long>(encoded.size() / 2));
    std::vector<uint8_t> flipped = encoded;
    flipped[flipped.size() / 2] ^= 0xFF;
    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
    for (const auto& bytes : {truncated, flipped, garbage}) {
        try {
            Engine::DecodePng(bytes, "Balls/7");
            ADD_FAILURE() << "decoded a bad file";
        } catch (const Engine::ResourceError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("Balls/7: ", 0), 0u) << error.what();
        }
    }
    EXPECT_THROW(Engine::LoadPng("/nonexistent/x.png"), Engine::ResourceError);
    EXPECT_THROW(Engine::EncodePng(Engine::Bitmap{2, 2, std::vector<uint8_t>(3)}), Engine::ResourceError);
    EXPECT_THROW(Engine::SavePng("/nonexistent/x.png", Checker()), Engine::ResourceError);
}

}  // namespace
