#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/WavBuilder.h"

using namespace AudioTest;
using Engine::LoadWav;

namespace {

Bytes Extensible(uint16_t sub) {
    Bytes f = Fmt(0xFFFE, 2, 22050, 16);
    Put16(f, 22);   // extension size
    Put16(f, 16);   // valid bits
    Put32(f, 3);    // channel mask
    Put16(f, sub);  // sub-format GUID: the encoding, then the fixed tail
    const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    f.insert(f.end(), tail, tail + 14);
    return f;
}

struct Good {
    const char* what;
    Bytes file;
    int channels, bits, frequency;
    size_t samples;
};

}  // namespace

TEST(Wav, ReadsEveryPcmLayout) {
    Bytes wrongRiffSize = SimpleWav(1, 16, 8000, 100);
    wrongRiffSize[4] = wrongRiffSize[5] = wrongRiffSize[6] = wrongRiffSize[7] = 0xFF;
    Bytes partialFrame = Riff({Chunk("fmt ", Fmt(1, 2, 8000, 16)), Chunk("data", Pcm(10, 2, 16))});
    partialFrame.insert(partialFrame.end(), {1, 2, 3});  // bytes past the data chunk are ignored
    Bytes odd =
        Riff({Chunk("LIST", Bytes(5, 'x')), Chunk("fmt ", Fmt(1, 1, 11025, 8)), Chunk("data", Pcm(7, 1, 8))});
    Bytes trailingHalf = Riff({Chunk("fmt ", Fmt(1, 2, 8000, 16)), Chunk("data", Bytes(4 * 5 + 2, 0))});
    const Good cases[] = {
        {"mono 16", SimpleWav(1, 16, 44100, 441), 1, 16, 44100, 441},
        {"stereo 16", SimpleWav(2, 16, 48000, 96), 2, 16, 48000, 96},
        {"mono 8", SimpleWav(1, 8, 8000, 80), 1, 8, 8000, 80},
        {"stereo 8", SimpleWav(2, 8, 22050, 3), 2, 8, 22050, 3},
        {"extensible pcm", Riff({Chunk("fmt ", Extensible(1)), Chunk("data", Pcm(50, 2, 16))}), 2, 16, 22050,
         50},
        {"odd chunk padded, 8-bit odd data", odd, 1, 8, 11025, 7},
        {"wrong RIFF size", wrongRiffSize, 1, 16, 8000, 100},
        {"bytes after the data chunk", partialFrame, 2, 16, 8000, 10},
        {"half a frame at the end", trailingHalf, 2, 16, 8000, 5},
        {"no samples", SimpleWav(1, 16, 8000, 0), 1, 16, 8000, 0},
    };
    for (const Good& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = LoadWav(c.file, "test", &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->GetChannels(), c.channels);
        EXPECT_EQ(clip->GetBitsPerSample(), c.bits);
        EXPECT_EQ(clip->GetFrequency(), c.frequency);
        EXPECT_EQ(clip->GetSamples(), c.samples);
        EXPECT_FLOAT_EQ(clip->GetLength(), float(double(c.samples) / c.frequency));
        EXPECT_EQ(clip->GetData().size(), c.samples * size_t(c.channels * c.bits / 8));
    }
}

TEST(Wav, KeepsTheSamplesAsStored) {
    Bytes data = {0x01, 0x80, 0xFF, 0x7F};  // -32767, 32767
    auto clip = LoadWav(Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16)), Chunk("data", data)}), "x");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->GetData(), data);
}

TEST(Wav, RefusesMalformedFilesWithAReason) {
    Bytes tooBig = SimpleWav(1, 16, 8000, 10);
    tooBig[40] = tooBig[41] = tooBig[42] = tooBig[43] = 0xFF;  // data size 4 GiB
    Bytes rifx = SimpleWav(1, 16, 8000, 4);
    rifx[3] = 'X';
    Bytes fmtTruncated = Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16))});
    fmtTruncated.resize(fmtTruncated.size() - 4);
    struct Bad {
        const char* what;
        Bytes file;
        const char* says;
    };
    const Bad cases[] = {
        {"empty", {}, "not a WAV file"},
        {"short", {'R', 'I', 'F', 'F', 0, 0}, "not a WAV file"},
        {"big-endian RIFX", rifx, "not a WAV file"},
        {"other form", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16))}, "AVI "), "not a WAV file"},
        {"no chunks", Riff({}), "no fmt chunk"},
        {"no data", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16))}), "no data chunk"},
        {"data first", Riff({Chunk("data", Pcm(4, 1, 16)), Chunk("fmt ", Fmt(1, 1, 8000, 16))}),
         "before the fmt"},
        {"fmt too short", Riff({Chunk("fmt ", Bytes(14, 0)), Chunk("data", Pcm(4, 1, 16))}),
         "fmt chunk too short"},
        {"float samples", Riff({Chunk("fmt ", Fmt(3, 1, 8000, 32)), Chunk("data", Pcm(4, 1, 32))}),
         "encoding 3"},
        {"adpcm", Riff({Chunk("fmt ", Fmt(2, 1, 8000, 4, 256)), Chunk("data", Bytes(256, 0))}), "encoding 2"},
        {"24-bit", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 24)), Chunk("data", Pcm(4, 1, 24))}), "24 bits"},
        {"six channels", Riff({Chunk("fmt ", Fmt(1, 6, 8000, 16)), Chunk("data", Pcm(4, 6, 16))}),
         "channel count 6"},
        {"no channels", Riff({Chunk("fmt ", Fmt(1, 0, 8000, 16)), Chunk("data", Bytes(4, 0))}),
         "channel count 0"},
        {"rate 0", Riff({Chunk("fmt ", Fmt(1, 1, 0, 16)), Chunk("data", Pcm(4, 1, 16))}), "sample rate 0"},
        {"absurd rate", Riff({Chunk("fmt ", Fmt(1, 1, 4000000, 16)), Chunk("data", Pcm(4, 1, 16))}),
         "sample rate"},
        {"block align", Riff({Chunk("fmt ", Fmt(1, 2, 8000, 16, 2)), Chunk("data", Pcm(4, 2, 16))}),
         "block alignment"},
        {"data past the end", tooBig, "'data' at byte 36 runs past the end"},
        {"fmt past the end", fmtTruncated, "'fmt ' at byte 12 runs past the end"},
        {"extensible float", Riff({Chunk("fmt ", Extensible(3)), Chunk("data", Pcm(4, 2, 16))}),
         "encoding 3"},
        {"extensible short", Riff({Chunk("fmt ", Fmt(0xFFFE, 2, 8000, 16)), Chunk("data", Pcm(4, 2, 16))}),
         "malformed extensible"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(LoadWav(c.file, "bad.wav", &error));
        EXPECT_EQ(error.rfind("bad.wav: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(Wav, AnyTruncationOrCorruptionIsRefusedOrReadNeverOverrun) {
    const Bytes good = Riff(
        {Chunk("LIST", Bytes(3, 'x')), Chunk("fmt ", Fmt(1, 2, 8000, 16)), Chunk("data", Pcm(6, 2, 16))});
    for (size_t n = 0; n < good.size(); ++n) {
        Bytes cut(good.begin(), good.begin() + long(n));
        std::string error;
        auto clip = LoadWav(cut, "cut", &error);
        if (clip) {
            EXPECT_LE(clip->GetData().size(), n);
        } else {
            EXPECT_FALSE(error.empty()) << n;
        }
    }
    // Every byte set to every interesting value: the loader must stay inside the buffer (ASan).
    for (size_t i = 0; i < good.size(); ++i)
        for (uint8_t v : {uint8_t(0), uint8_t(1), uint8_t(0x7F), uint8_t(0xFF)}) {
            Bytes b = good;
            b[i] = v;
            std::string error;
            auto clip = LoadWav(b, "flip", &error);
            EXPECT_TRUE(clip || !error.empty());
        }
}

TEST(Wav, LoadsFromAFileAndSaysWhenItCannot) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-wav-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    const std::filesystem::path dir = pattern;
    Bytes file = SimpleWav(1, 16, 8000, 800);
    std::ofstream(dir / "tone.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), long(file.size()));
    std::string error;
    auto clip = LoadWav(dir / "tone.wav", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->GetLength(), 0.1f);
    EXPECT_EQ(clip->GetName(), (dir / "tone.wav").string());

    EXPECT_FALSE(LoadWav(dir / "missing.wav", &error));
    EXPECT_NE(error.find("missing.wav: cannot be read"), std::string::npos) << error;
    EXPECT_FALSE(LoadWav(dir, &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;

    // A sparse file: its size is refused before a byte is read.
    std::filesystem::resize_file(dir / "tone.wav", Engine::kMaxWavBytes + 1);
    EXPECT_FALSE(LoadWav(dir / "tone.wav", &error));
    EXPECT_NE(error.find("tone.wav: too large"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

TEST(Wav, ClipRefusesImpossibleLayouts) {
    EXPECT_THROW(Engine::AudioClip("x", 3, 16, 8000, {}), std::invalid_argument);
    EXPECT_THROW(Engine::AudioClip("x", 1, 12, 8000, {}), std::invalid_argument);
    EXPECT_THROW(Engine::AudioClip("x", 1, 16, 0, {}), std::invalid_argument);
}
