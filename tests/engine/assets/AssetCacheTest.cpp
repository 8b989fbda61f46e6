#include "engine/assets/AssetCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/Png.h"
#include "engine/resources/Resources.h"
#include "tests/engine/store/TempDir.h"

namespace {

Engine::Bitmap Picture(int w, int h) {
    Engine::Bitmap image{w, h, {}};
    for (int i = 0; i < w * h; ++i)
        image.rgba.insert(image.rgba.end(), {uint8_t(i * 30), 7, uint8_t(255 - i), 200});
    return image;
}

// Textures carry their size from the start; their pixels are read from the file when a backend
// asks (each upload), so memory never holds them beside the GPU's copy.
TEST(AssetCache, PicturesCarryTheirSizeAndReadTheirPixelsFromTheFileWhenAsked) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "UI");
    const auto file = dir.path / "UI" / "card.png";
    Engine::Resources resources(dir.path);
    for (bool pixels : {true, false}) {
        Engine::SavePng(file, Picture(3, 2));
        Engine::AssetCache cache(resources, pixels);
        auto tex = cache.GetTexture("UI/card");
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->width, 3);
        EXPECT_EQ(tex->height, 2);
        EXPECT_TRUE(tex->rgba.empty());
        EXPECT_EQ(cache.GetTexture("UI/card"), tex) << "loaded once";
        if (!pixels) {
            EXPECT_FALSE(tex->readPixels) << "a run that never draws reads no pixels";
            continue;
        }
        ASSERT_TRUE(tex->readPixels);
        EXPECT_EQ(tex->readPixels(), Picture(3, 2).rgba);
        // The file changed under the running game: another size, then broken. Nothing is drawn
        // from it rather than pixels of the wrong size.
        Engine::SavePng(file, Picture(2, 2));
        EXPECT_TRUE(tex->readPixels().empty());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a png";
        EXPECT_TRUE(tex->readPixels().empty());
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a png";
    EXPECT_FALSE(Engine::AssetCache(resources).GetTexture("UI/card"))
        << "a bad header is still refused up front";
}

// A folder's pictures looked up ahead are the very ones later asked for; what is not a readable
// PNG is left out, and a missing folder finds nothing.
TEST(AssetCache, AFolderLoadedAheadServesItsPicturesLater) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "Balls" / "nested");
    Engine::SavePng(dir.path / "Balls" / "2001.png", Picture(2, 1));
    Engine::SavePng(dir.path / "Balls" / "4001.png", Picture(1, 3));
    std::ofstream(dir.path / "Balls" / "broken.png", std::ios::binary) << "not a png";
    std::ofstream(dir.path / "Balls" / "notes.txt") << "not a picture";
    Engine::Resources resources(dir.path);
    Engine::AssetCache cache(resources, false);
    EXPECT_EQ(cache.LoadFolder("Balls"), 2u);
    EXPECT_EQ(cache.LoadFolder("Absent"), 0u);
    // Gone from the disk now: only a picture loaded ahead can still be served.
    std::filesystem::remove_all(dir.path / "Balls");
    auto ball = cache.GetTexture("Balls/4001");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->height, 3);
    EXPECT_TRUE(cache.GetTexture("Balls/2001"));
    EXPECT_FALSE(cache.GetTexture("Balls/broken"));
}

}  // namespace
