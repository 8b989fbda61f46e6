#include "engine/resources/Png.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/resources/Resources.h"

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

// A PNG that claims side x side pixels in its header and holds a few junk bytes of data.
std::vector<uint8_t> HeaderOnly(uint32_t side) {
    auto crc = [](const uint8_t* p, size_t n) {
        uint32_t c = 0xFFFFFFFFu;
        for (size_t i = 0; i < n; ++i) {
            c ^= p[i];
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
    };
    auto chunk = [&](const char* type, std::vector<uint8_t> data) {
        be32(uint32_t(data.size()));
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        out.insert(out.end(), body.begin(), body.end());
        be32(crc(body.data(), body.size()));
    };
    std::vector<uint8_t> ihdr;
    for (int i = 0; i < 2; ++i)
        for (int s = 24; s >= 0; s -= 8) ihdr.push_back(uint8_t(side >> s));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    chunk("IHDR", ihdr);
    chunk("IDAT", {1, 2, 3, 4});
    chunk("IEND", {});
    return out;
}

TEST(Png, ImagesLargerThanAPhoneTextureAreRefusedFromTheirHeader) {
    struct Case {
        int width, height;
        bool loads;
    } cases[] = {{4096, 1, true}, {1, 4096, true}, {4097, 1, false}, {1, 4097, false}};
    for (const Case& c : cases) {
        Engine::Bitmap image{c.width, c.height,
                             std::vector<uint8_t>(size_t(c.width) * size_t(c.height) * 4, 7)};
        const auto bytes = Engine::EncodePng(image);
        if (c.loads) {
            EXPECT_EQ(Engine::DecodePng(bytes, "UI/wide").width, c.width);
            continue;
        }
        try {
            Engine::DecodePng(bytes, "UI/wide");
            ADD_FAILURE() << c.width << " x " << c.height << " decoded";
        } catch (const Engine::ResourceError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("UI/wide: PNG of " + std::to_string(c.width) + " x " +
                                                      std::to_string(c.height) + " pixels is too large",
                                                  0),
                      0u)
                << e.what();
        }
    }
    // 16384 x 16384 would be 1 GiB of pixels: the header alone decides, the data is never read.
    try {
        Engine::DecodePng(HeaderOnly(16384), "UI/huge");
        ADD_FAILURE() << "no error";
    } catch (const Engine::ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("16384 x 16384 pixels is too large"), std::string::npos)
            << e.what();
    }
    // The same header at an allowed size reaches the data, which is broken.
    EXPECT_THROW(
        {
            try {
                Engine::DecodePng(HeaderOnly(64), "UI/small");
            } catch (const Engine::ResourceError& e) {
                EXPECT_NE(std::string(e.what()).find("UI/small: broken PNG data"), std::string::npos)
                    << e.what();
                throw;
            }
        },
        Engine::ResourceError);
}

// A run that draws nothing asks for the size alone: the header is still checked, the data is not
// decoded.
TEST(Png, TheSizeAloneComesFromTheHeader) {
    const auto size = Engine::DecodePng(Engine::EncodePng(Checker()), "UI/c", false);
    EXPECT_EQ(size.width, 3);
    EXPECT_EQ(size.height, 2);
    EXPECT_TRUE(size.rgba.empty());
    EXPECT_EQ(Engine::DecodePng(HeaderOnly(64), "UI/small", false).width, 64);
    EXPECT_THROW(Engine::DecodePng(HeaderOnly(4097), "UI/huge", false), Engine::ResourceError);
    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
    EXPECT_THROW(Engine::DecodePng(garbage, "UI/c", false), Engine::ResourceError);
}

TEST(Png, FilesAboveTheBoundAreRefusedByName) {
    TempDir dir;
    const auto file = dir.path / "big.png";
    std::ofstream(file) << "x";
    std::filesystem::resize_file(file, Engine::Resources::kMaxFileBytes + 1);
    try {
        Engine::LoadPng(file);
        ADD_FAILURE() << "no error";
    } catch (const Engine::ResourceError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(file.string() + ": too large", 0), 0u) << e.what();
    }
}

}  // namespace
