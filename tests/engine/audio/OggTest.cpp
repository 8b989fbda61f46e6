// Music files: the reader's format, length, loop point and seeking; bad files named with a
// reason and never a crash; reading round the loop without allocating.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/OggVorbis.h"
#include "engine/resources/Resources.h"
#include "tests/engine/audio/AllocationCounter.h"
#include "tests/engine/audio/OggFiles.h"

using Engine::OggReader;

namespace {

// Decodes from the reader's current position to the end. Read counts frames while the buffer
// counts single values, hence the factor of Channels() in the offset. An end or error that comes
// early breaks the loop, and the final resize trims the result, so callers notice missing frames
// by its size.
std::vector<int16_t> ReadAll(OggReader& r) {
    std::vector<int16_t> out(r.Samples() * size_t(r.Channels()));
    size_t got = 0;
    while (got < r.Samples()) {
        long n = r.Read(out.data() + got * size_t(r.Channels()), r.Samples() - got);
        if (n <= 0) break;
        got += size_t(n);
    }
    out.resize(got * size_t(r.Channels()));
    return out;
}

TEST(OggReader, ReadsFormatLengthAndLoopPoint) {
    AudioTest::TempFolder dir;
    struct Case {
        int channels, rate;
        double seconds;
        size_t loopStart, expectedLoop;
    } cases[] = {
        {2, 44100, 1.5, 22050, 22050},
        {1, 22050, 0.5, 0, 0},
        {2, 44100, 0.5, 1000000, 0},  // no frame of the track: loops from the start
    };
    // Each case overwrites the same file and takes it through three ways of opening: the bare
    // reader, a streamed clip and a fully decoded clip. The first case has 1.5 * 44100 = 66150
    // frames.
    for (const Case& c : cases) {
        auto file = dir.path / "tone.ogg";
        AudioTest::WriteBytes(file, AudioTest::ToneOgg(c.seconds, c.loopStart, 441, c.channels, c.rate));
        std::string error;
        auto reader = OggReader::Open(file, &error);
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(reader->Channels(), c.channels);
        EXPECT_EQ(reader->Frequency(), c.rate);
        EXPECT_EQ(reader->Samples(), size_t(c.seconds * c.rate));
        EXPECT_EQ(reader->LoopStart(), c.expectedLoop);
        // ReadAll gives values, not frames: 66150 stereo frames make 132300.
        EXPECT_EQ(ReadAll(*reader).size(), size_t(c.seconds * c.rate) * size_t(c.channels))
            << "every frame decodes";

        auto clip = Engine::LoadOgg(file, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_TRUE(clip->IsStreamed());
        EXPECT_TRUE(clip->GetData().empty()) << "a streamed clip holds no samples";
        EXPECT_EQ(clip->GetSamples(), reader->Samples());
        EXPECT_EQ(clip->GetLoopStart(), c.expectedLoop);
        EXPECT_NEAR(clip->GetLength(), c.seconds, 1e-4);

        auto decoded = Engine::DecodeOgg(file, &error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_FALSE(decoded->IsStreamed());
        // GetData holds bytes, two for each 16-bit value: 66150 frames * 2 channels * 2 = 264600.
        EXPECT_EQ(decoded->GetData().size(), reader->Samples() * size_t(c.channels) * 2);
    }
}

TEST(OggReader, SeeksToTheExactFrame) {
    AudioTest::TempFolder dir;
    auto file = dir.path / "tone.ogg";
    AudioTest::WriteBytes(file, AudioTest::ToneOgg(1.0, 11025, 300));
    auto reader = OggReader::Open(file);
    ASSERT_TRUE(reader);
    // The reference decode leaves the reader at the end, so the first Seek below already has to go
    // backwards.
    const std::vector<int16_t> whole = ReadAll(*reader);
    ASSERT_EQ(whole.size(), 44100u * 2);
    // The last position, 44036, leaves exactly the 64 frames that one Read asks for.
    for (size_t frame : {size_t(0), size_t(1), size_t(11025), size_t(30000), size_t(44100 - 64)}) {
        ASSERT_TRUE(reader->Seek(frame)) << frame;
        EXPECT_EQ(reader->Position(), frame);
        std::vector<int16_t> part(64 * 2);
        ASSERT_EQ(reader->Read(part.data(), 64), 64) << frame;
        // A difference of 2 allows for rounding in the decoder, yet a seek that is one frame off
        // still fails: in a 300 Hz tone at half scale, neighbouring frames differ by up to about
        // 700.
        for (size_t i = 0; i < part.size(); ++i)
            ASSERT_NEAR(part[i], whole[frame * 2 + i], 2) << "frame " << frame << " sample " << i;
    }
}

TEST(OggFiles, BadFilesAreNamedWithAReasonAndGiveNoClip) {
    AudioTest::TempFolder dir;
    const std::vector<unsigned char> good = AudioTest::ToneOgg(0.5, 0);
    std::vector<unsigned char> garbledHeader = good;
    // Bytes 0 to 29 stay, so the file still begins like an Ogg file and has to be refused for what
    // follows. XOR with a nonzero value changes each byte it touches.
    for (size_t i = 30; i < 120; ++i) garbledHeader[i] ^= 0x5A;
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        bool exists;
    } cases[] = {
        {"missing", {}, false},
        {"empty", {}, true},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'o', 'g', 'g'}, true},
        {"a WAV file", {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}, true},
        {"cut inside the headers", {good.begin(), good.begin() + 200}, true},
        {"garbled headers", garbledHeader, true},
    };
    for (const Case& c : cases) {
        // The case's name becomes the file's name, so the check that the error holds the path also
        // ties the message to this case.
        auto file = dir.path / (std::string(c.what) + ".ogg");
        if (c.exists) AudioTest::WriteBytes(file, c.bytes);
        std::string error;
        EXPECT_FALSE(Engine::LoadOgg(file, &error)) << c.what;
        EXPECT_NE(error.find(file.string()), std::string::npos) << c.what << ": " << error;
        // More than four characters have to stand beside the path, so a message of the path and a
        // little punctuation does not pass.
        EXPECT_GT(error.size(), file.string().size() + 4) << c.what << " gives a reason";
        // Without this, text left by LoadOgg would satisfy the check on DecodeOgg.
        error.clear();
        EXPECT_FALSE(Engine::DecodeOgg(file, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }

    // Through the game's clip cache: the stem is reported on the log and the clip is null.
    AudioTest::WriteBytes(dir.path / "bgm" / "bad.ogg", {'n', 'o', 't', ' ', 'o', 'g', 'g'});
    Engine::Resources resources(dir.path);
    char* text = nullptr;
    size_t size = 0;
    // The stream fills a buffer that it allocates itself; `text` and `size` are dependable only
    // after a flush or close, and the buffer is then ours to free.
    std::FILE* log = open_memstream(&text, &size);
    {
        // The inner scope destroys the cache before the log it was given is closed.
        Engine::AudioClipCache cache(resources, log);
        EXPECT_FALSE(cache.Get("bgm/bad"));
        EXPECT_FALSE(cache.Get("bgm/bad")) << "asked again";
    }
    std::fclose(log);
    std::string said(text, size);
    std::free(text);
    EXPECT_NE(said.find("velmora: sound bgm/bad not loaded: "), std::string::npos) << said;
    // Searches again from one character past the first match: a second hit would mean that the
    // repeated Get logged the failure again.
    EXPECT_EQ(said.find("velmora: sound", said.find("velmora: sound") + 1), std::string::npos)
        << "said once: " << said;
}

TEST(OggFiles, DamageInsideTheDataEndsTheReadingWithoutACrash) {
    AudioTest::TempFolder dir;
    const std::vector<unsigned char> good = AudioTest::ToneOgg(2.0, 0);
    // `holed` keeps its length but has 3000 bytes overwritten a third of the way in; `cut` simply
    // stops halfway. Both keep the beginning of the file, so it is the data behind it that is
    // damaged.
    std::vector<unsigned char> holed = good, cut(good.begin(), good.begin() + long(good.size() / 2));
    for (size_t i = good.size() / 3; i < good.size() / 3 + 3000; ++i)
        holed[i] = static_cast<unsigned char>(i * 37);
    for (const auto& [what, bytes] : {std::pair{"holed", holed}, std::pair{"cut in half", cut}}) {
        auto file = dir.path / "damaged.ogg";
        AudioTest::WriteBytes(file, bytes);
        std::string error;
        auto reader = OggReader::Open(file, &error);
        // Refusing the file on opening is as acceptable as failing later, provided a reason is
        // given.
        if (!reader) {
            EXPECT_FALSE(error.empty()) << what;
            continue;
        }
        std::vector<int16_t> buffer(4096 * 2);
        size_t frames = 0;
        // The bound keeps a reader that makes no headway from hanging the test. Two seconds are
        // 88200 frames, which take at least 22 reads of 4096.
        for (int reads = 0; reads < 1000; ++reads) {
            // Read returns the frames it decoded, 0 at the end and a negative number on an error,
            // which must name the file.
            long n = reader->Read(buffer.data(), 4096, &error);
            if (n == 0) break;
            if (n < 0) {
                EXPECT_NE(error.find(file.string()), std::string::npos) << what << ": " << error;
                break;
            }
            frames += size_t(n);
        }
        // Damage may cost frames but must not invent them; one buffer of slack is allowed over the
        // stated length.
        EXPECT_LE(frames, reader->Samples() + 4096) << what;
        // Seeking back over the damage may fail; it must not crash, nor read past the buffer.
        if (reader->Seek(0, &error)) {
            EXPECT_LE(reader->Read(buffer.data(), 4096, &error), 4096) << what;
        }
    }
}

TEST(OggReader, ReadingRoundTheLoopAllocatesNothingOnceWarm) {
    if (!AudioTest::CountingAllocations()) GTEST_SKIP() << "the sanitizer owns the allocator";
    AudioTest::TempFolder dir;
    auto file = dir.path / "tone.ogg";
    AudioTest::WriteBytes(file, AudioTest::ToneOgg(1.0, 22050));
    auto reader = OggReader::Open(file);
    ASSERT_TRUE(reader);
    std::vector<int16_t> buffer(8192 * 2);
    // One round does what looping music does: it reads until nothing is left, jumps to the loop
    // point and reads on. The closing Seek(0) gives each round the same start, so the warm-up
    // covers the same calls as the measured rounds.
    auto round = [&] {
        while (reader->Read(buffer.data(), 8192) > 0) {
        }
        reader->Seek(reader->LoopStart());
        reader->Read(buffer.data(), 8192);
        reader->Seek(0);
    };
    // Whatever the decoder allocates on first use falls in this round, before the first snapshot
    // is taken.
    round();  // warm-up
    AudioTest::Allocations before = AudioTest::AllocationsSoFar();
    for (int i = 0; i < 5; ++i) round();
    AudioTest::Allocations after = AudioTest::AllocationsSoFar();
    // The counters run on from the start of the thread, so only the difference between the
    // snapshots says anything about the five rounds.
    EXPECT_EQ(after.news - before.news, 0u);
    EXPECT_EQ(after.mallocs - before.mallocs, 0u);
}

}  // namespace
