// The smaller copies the renderer makes of a picture before uploading it.
#include "engine/render/Mipmaps.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

std::vector<uint8_t> Grey(std::initializer_list<int> values) {
    std::vector<uint8_t> rgba;
    for (int v : values) rgba.insert(rgba.end(), {uint8_t(v), uint8_t(v), uint8_t(v), 255});
    return rgba;
}

std::vector<int> Red(const std::vector<uint8_t>& rgba) {
    std::vector<int> out;
    for (size_t i = 0; i < rgba.size(); i += 4) out.push_back(rgba[i]);
    return out;
}

}  // namespace

TEST(Mipmaps, EveryLevelDownToOnePixelIsCounted) {
    struct Case {
        int w, h;
        size_t bytes;
    } cases[] = {
        {1, 1, 0},
        {2, 2, 4},
        {4, 1, (2 + 1) * 4},
        {1, 5, (2 + 1) * 4},
        {3, 3, 4},
        {6, 3, (3 * 1 + 1 * 1) * 4},
        {980, 1300,
         (490u * 650 + 245 * 325 + 122 * 162 + 61 * 81 + 30 * 40 + 15 * 20 + 7 * 10 + 3 * 5 + 1 * 2 + 1) * 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mipmaps::ChainBytes(c.w, c.h), c.bytes) << c.w << " x " << c.h;
    }
}

TEST(Mipmaps, HalvingTakesTheLinearSampleAtEachNewPixelsCentre) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<uint8_t> src;
        std::vector<int> expected;  // red of each new pixel
    } cases[] = {
        // Even sizes: the 2 x 2 average, halves rounded up.
        {"2 x 2", 2, 2, Grey({1, 2, 2, 2}), {2}},
        {"a quarter rounds down", 2, 2, Grey({0, 0, 0, 1}), {0}},
        {"a half rounds up", 2, 2, Grey({0, 1, 1, 0}), {1}},
        {"4 x 2 side by side", 4, 2, Grey({0, 100, 200, 255, 0, 100, 200, 255}), {50, 228}},
        // Odd sizes: the centre of a new pixel falls between old ones.
        {"3 wide keeps its middle", 3, 1, Grey({10, 70, 250}), {70}},
        {"5 wide to 2", 5, 1, Grey({0, 100, 0, 0, 200}), {75, 50}},
        {"1 wide halves its height only", 1, 4, Grey({0, 10, 20, 40}), {5, 30}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> dst(size_t(Mipmaps::Below(c.w)) * size_t(Mipmaps::Below(c.h)) * 4, 7);
        Mipmaps::Halve(c.src.data(), c.w, c.h, dst.data());
        EXPECT_EQ(Red(dst), c.expected) << c.what;
    }
}

TEST(Mipmaps, ChannelsStayApartAndAnEvenColourStaysEvenToTheLastLevel) {
    const int w = 7, h = 3;
    std::vector<uint8_t> level;
    for (int i = 0; i < w * h; ++i) level.insert(level.end(), {200, 40, 3, 128});
    int lw = w, lh = h;
    while (lw > 1 || lh > 1) {
        std::vector<uint8_t> next(size_t(Mipmaps::Below(lw)) * size_t(Mipmaps::Below(lh)) * 4);
        Mipmaps::Halve(level.data(), lw, lh, next.data());
        lw = Mipmaps::Below(lw);
        lh = Mipmaps::Below(lh);
        for (size_t i = 0; i < next.size(); i += 4)
            EXPECT_EQ((std::vector<int>{next[i], next[i + 1], next[i + 2], next[i + 3]}),
                      (std::vector<int>{200, 40, 3, 128}))
                << lw << " x " << lh;
        level.swap(next);
    }
    EXPECT_EQ(level.size(), 4u);
}
