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
    for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {uint8_t(i * 30), 7, uint8_t(255 - i), 200});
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
    EXPECT_FALSE(Engine::AssetCache(resources).GetTexture("UI/card")) << "a bad header is still refused up front";
}

}  // namespace
