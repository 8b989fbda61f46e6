#include <gtest/gtest.h>

#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggVorbis.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path DataDir() {
    const char* dir = std::getenv("VELMORA_DATA_DIR");
    return dir ? fs::path(dir) : fs::path("data");
}

std::vector<char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Manifest(const fs::path& dir) {
    std::vector<std::string> lines;
    std::ifstream in(dir / "manifest.txt");
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A fresh folder under the system temp dir, removed with the fixture.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "velmora-contentgen-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

int RunGenerator(const fs::path& out) {
    std::string exe = VELMORA_CONTENTGEN_PATH;
    std::string arg = out.string();
    char* argv[] = {exe.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Picture {
    int width = 0, height = 0;
    bool hasAlpha = false;  // stored with an alpha channel
    std::vector<std::uint8_t> rgba;
};

bool Decode(const fs::path& path, Picture& pic) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return false;
    }
    pic.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    pic.width = static_cast<int>(image.width);
    pic.height = static_cast<int>(image.height);
    pic.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, pic.rgba.data(), 0, nullptr) != 0;
}

struct Wave {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
    double Seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};

std::uint32_t Le(const std::vector<char>& b, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<size_t>(i)]);
    }
    return v;
}

// Minimal RIFF reader: walks the chunks, takes "fmt " and "data".
bool ParseWave(const std::vector<char>& b, Wave& w) {
    if (b.size() < 12 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 4) != "WAVE" ||
        Le(b, 4, 4) + 8 != b.size()) {
        return false;
    }
    size_t at = 12;
    bool data = false;
    while (at + 8 <= b.size()) {
        const std::string tag(b.data() + at, 4);
        const size_t size = Le(b, at + 4, 4);
        if (at + 8 + size > b.size()) {
            return false;
        }
        if (tag == "fmt ") {
            w.format = static_cast<int>(Le(b, at + 8, 2));
            w.channels = static_cast<int>(Le(b, at + 10, 2));
            w.rate = static_cast<int>(Le(b, at + 12, 4));
            w.bits = static_cast<int>(Le(b, at + 22, 2));
        } else if (tag == "data") {
            for (size_t i = 0; i + 1 < size; i += 2) {
                w.samples.push_back(static_cast<std::int16_t>(Le(b, at + 8 + i, 2)));
            }
            data = true;
        }
        at += 8 + size + (size & 1);
    }
    return data && w.channels > 0 && w.rate > 0;
}

std::vector<int> BallItems() {
    std::vector<int> v;
    for (int i = 2001; i <= 2024; ++i) {
        v.push_back(i);
    }
    for (int i = 4001; i <= 4010; ++i) {
        v.push_back(i);
    }
    for (int i = 5001; i <= 5012; ++i) {
        v.push_back(i);
    }
    return v;
}

// Every stem the game and its scene refer to, with the extension it must have.
std::vector<std::string> ExpectedFiles() {
    std::vector<std::string> files;
    for (int c = 2002; c <= 2006; ++c) {
        for (const char* prefix : {"", "c", "d", "t"}) {
            files.push_back("Plates/" + std::string(prefix) + std::to_string(c) + ".png");
        }
        files.push_back("UI/plate_" + std::to_string(c) + ".png");
    }
    for (int c = 4001; c <= 4004; ++c) {
        files.push_back("Plates/" + std::to_string(c) + ".png");
    }
    for (const char* card : {"7t002", "7t003", "7t007"}) {
        files.push_back("Plates/" + std::string(card) + ".png");
    }
    for (int ball : BallItems()) {
        files.push_back("Balls/" + std::to_string(ball) + ".png");
        files.push_back("UI/ball_" + std::to_string(ball) + ".png");
    }
    for (const char* s : {"coin", "boost", "plate", "trampoline", "click", "select", "error", "cancel",
                          "revive", "capture", "wheel_spin", "wheel_land", "present_active1",
                          "present_active2", "present_active3", "present_click", "notification"}) {
        files.push_back("Sounds/" + std::string(s) + ".wav");
    }
    files.push_back("bgm/menu.ogg");
    for (int i = 0; i < 4; ++i) {
        files.push_back("bgm/bj" + std::to_string(i) + ".ogg");
        files.push_back("UI/title" + std::to_string(i) + ".png");
        files.push_back("UI/wheel" + std::to_string(i) + ".png");
        files.push_back("UI/wheel_bg" + std::to_string(i) + ".png");
    }
    for (const char* ui : {"title4",
                           "wheel4",
                           "wheel_bg4",
                           "title_shade",
                           "wheel_segment",
                           "wheel_pointer",
                           "wheel_hub",
                           "sparkle1",
                           "coin",
                           "progress_bg",
                           "progress_fill",
                           "progress_ring",
                           "progress_ring_bg",
                           "button_pink",
                           "button_pink_pressed",
                           "button_round_green",
                           "panel_large",
                           "card_normal",
                           "card_selected",
                           "badge_coin",
                           "badge_video",
                           "switch_on",
                           "switch_off",
                           "switch_knob",
                           "icon_settings",
                           "icon_sound_on",
                           "icon_sound_off",
                           "icon_music_on",
                           "icon_music_off",
                           "icon_vibration_on",
                           "icon_vibration_off",
                           "icon_store",
                           "icon_wheel",
                           "icon_star",
                           "icon_leaderboard",
                           "icon_pause",
                           "icon_play",
                           "icon_home",
                           "icon_restart",
                           "icon_video",
                           "icon_lock",
                           "icon_check",
                           "icon_close",
                           "icon_gift",
                           "icon_calendar",
                           "icon_share",
                           "icon_arrow_left",
                           "icon_arrow_right"}) {
        files.push_back("UI/" + std::string(ui) + ".png");
    }
    return files;
}

TEST(Contentgen, RunsAreByteIdentical) {
    TempDir a, b;
    ASSERT_EQ(RunGenerator(a.path), 0);
    ASSERT_EQ(RunGenerator(b.path), 0);
    const std::vector<std::string> files = Manifest(a.path);
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files, Manifest(b.path));
    for (const std::string& f : files) {
        EXPECT_TRUE(ReadAll(a.path / f) == ReadAll(b.path / f)) << f << " differs between two runs";
    }
}

TEST(Contentgen, FailsClearlyWhenTheOutputCannotBeWritten) {
    TempDir dir;
    const fs::path blocker = dir.path / "file";
    std::ofstream(blocker) << "x";
    // The output folder sits under a plain file: nothing can be created there.
    EXPECT_EQ(RunGenerator(blocker / "out"), 1);
}

TEST(Contentgen, ManifestListsExactlyTheGeneratedFiles) {
    const fs::path dir = DataDir();
    const std::vector<std::string> files = Manifest(dir);
    ASSERT_FALSE(files.empty()) << "no manifest in " << dir;
    const std::set<std::string> listed(files.begin(), files.end());
    EXPECT_EQ(listed.size(), files.size()) << "duplicate manifest lines";
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
    for (const std::string& f : files) {
        EXPECT_TRUE(fs::is_regular_file(dir / f)) << f;
    }
    for (const char* folder : {"Plates", "Balls", "UI", "Particles", "Sounds", "bgm"}) {
        for (const auto& entry : fs::recursive_directory_iterator(dir / folder)) {
            if (entry.is_regular_file()) {
                EXPECT_TRUE(listed.count(fs::relative(entry.path(), dir).string())) << entry.path();
            }
        }
    }
}

TEST(Contentgen, EveryResourceTheGameNeedsExists) {
    const std::vector<std::string> listed = Manifest(DataDir());
    const std::set<std::string> files(listed.begin(), listed.end());
    for (const std::string& f : ExpectedFiles()) {
        EXPECT_TRUE(files.count(f) && fs::is_regular_file(DataDir() / f)) << "missing " << f;
    }
}

TEST(Contentgen, PicturesDecodeWithTheirSizesAndAlpha) {
    struct Case {
        const char* stem;
        int width, height;
        bool alpha;
    };
    const Case cases[] = {
        {"Plates/2002", 256, 512, false}, {"Plates/t2006", 256, 256, false},
        {"Plates/4004", 256, 256, false}, {"Plates/7t007", 220, 280, true},
        {"Balls/2005", 256, 128, false},  {"UI/ball_2005", 160, 160, true},
        {"UI/title3", 960, 320, true},    {"UI/button_blue", 420, 150, true},
        {"UI/icon_gift", 128, 128, true}, {"UI/coin", 128, 128, true},
        {"UI/wheel2", 780, 780, true},    {"UI/progress_fill", 640, 44, true},
    };
    for (const Case& c : cases) {
        Picture pic;
        ASSERT_TRUE(Decode(DataDir() / (std::string(c.stem) + ".png"), pic)) << c.stem;
        EXPECT_EQ(pic.width, c.width) << c.stem;
        EXPECT_EQ(pic.height, c.height) << c.stem;
        EXPECT_EQ(pic.hasAlpha, c.alpha) << c.stem;
        if (c.alpha) {
            // A sprite: transparent corner, something opaque inside.
            EXPECT_EQ(pic.rgba[3], 0) << c.stem;
            bool opaque = false;
            for (size_t i = 3; i < pic.rgba.size() && !opaque; i += 4) {
                opaque = pic.rgba[i] == 255;
            }
            EXPECT_TRUE(opaque) << c.stem;
        }
    }
    for (const std::string& f : Manifest(DataDir())) {
        Picture pic;
        if (f.ends_with(".png")) {
            EXPECT_TRUE(Decode(DataDir() / f, pic)) << f << " does not decode";
        }
    }
}

TEST(Contentgen, TheApplicationIconComesInEveryHicolorSize) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string box = std::to_string(size) + "x" + std::to_string(size);
        const fs::path file = fs::path(VELMORA_ICONS_DIR) / "hicolor" / box / "apps" / "com.velmora.game.png";
        Picture pic;
        ASSERT_TRUE(Decode(file, pic)) << file;
        EXPECT_EQ(pic.width, size) << file;
        EXPECT_EQ(pic.height, size) << file;
        // A rounded tile: clear corners, an opaque middle.
        EXPECT_TRUE(pic.hasAlpha) << file;
        EXPECT_EQ(pic.rgba[3], 0) << file;
        const size_t centre = (static_cast<size_t>(size / 2) * size + size / 2) * 4;
        EXPECT_EQ(pic.rgba[centre + 3], 255) << file;
    }
}

TEST(Contentgen, BallSkinsWrapAroundAndDifferFromEachOther) {
    std::set<std::string> seen;
    for (int ball : BallItems()) {
        Picture pic;
        ASSERT_TRUE(Decode(DataDir() / ("Balls/" + std::to_string(ball) + ".png"), pic)) << ball;
        ASSERT_EQ(pic.width, 2 * pic.height) << ball;
        EXPECT_TRUE(seen.insert(std::string(pic.rgba.begin(), pic.rgba.end())).second)
            << "ball " << ball << " repeats another skin";
        // Across the seam (last column to first) the colour changes no more than between
        // two neighbouring columns inside the picture.
        auto step = [&](int x0, int x1) {
            double d = 0;
            for (int y = 0; y < pic.height; ++y) {
                for (int c = 0; c < 3; ++c) {
                    d += std::abs(pic.rgba[(static_cast<size_t>(y) * pic.width + x0) * 4 + c] -
                                  pic.rgba[(static_cast<size_t>(y) * pic.width + x1) * 4 + c]);
                }
            }
            return d;
        };
        double worstInside = 0;
        for (int x = 0; x + 1 < pic.width; ++x) {
            worstInside = std::max(worstInside, step(x, x + 1));
        }
        EXPECT_LE(step(pic.width - 1, 0), worstInside + 1.0) << ball;
    }
}

TEST(Contentgen, SoundsAreShortCleanMonoPcm) {
    int count = 0;
    for (const std::string& f : Manifest(DataDir())) {
        if (!f.ends_with(".wav")) {
            continue;
        }
        ++count;
        Wave w;
        ASSERT_TRUE(ParseWave(ReadAll(DataDir() / f), w)) << f;
        EXPECT_EQ(w.format, 1) << f;
        EXPECT_EQ(w.bits, 16) << f;
        EXPECT_EQ(w.rate, 44100) << f;
        EXPECT_EQ(w.channels, 1) << f;
        EXPECT_GE(w.Seconds(), 0.05) << f;
        EXPECT_LE(w.Seconds(), 1.0) << f;
        int peak = 0;
        double energy = 0, sum = 0;
        for (std::int16_t s : w.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += static_cast<double>(s) * s;
            sum += s;
        }
        EXPECT_LT(std::abs(sum / static_cast<double>(w.samples.size())), 300.0)
            << f << " carries a DC offset";
        const double rms = std::sqrt(energy / static_cast<double>(w.samples.size()));
        EXPECT_LT(peak, 32000) << f << " reaches full scale";
        EXPECT_GT(peak, 8000) << f << " is too quiet";
        EXPECT_GT(rms, 500.0) << f << " is nearly silent";
    }
    EXPECT_GE(count, 17);
}

// The music as the game decodes it.
struct Track {
    std::string file;
    std::vector<std::int16_t> samples;  // stereo, interleaved
    size_t frames = 0, loopStart = 0;
    int rate = 0;
};

std::vector<Track> MusicTracks() {
    std::vector<Track> tracks;
    for (const char* stem : {"bj0", "bj1", "bj2", "bj3", "menu"}) {
        Track t;
        t.file = "bgm/" + std::string(stem) + ".ogg";
        std::string error;
        auto reader = Engine::OggReader::Open(DataDir() / t.file, &error);
        EXPECT_TRUE(reader) << error;
        if (!reader) continue;
        EXPECT_EQ(reader->Channels(), 2) << t.file;
        t.rate = reader->Frequency();
        t.loopStart = reader->LoopStart();
        auto clip = Engine::DecodeOgg(DataDir() / t.file, &error);
        EXPECT_TRUE(clip) << error;
        if (!clip || clip->GetChannels() != 2) continue;
        t.frames = clip->GetSamples();
        t.samples.resize(t.frames * 2);
        std::memcpy(t.samples.data(), clip->GetData().data(), t.samples.size() * 2);
        tracks.push_back(std::move(t));
    }
    return tracks;
}

TEST(Contentgen, MusicIsLongCleanAndAboutMinus15DbfsRms) {
    const std::vector<Track> tracks = MusicTracks();
    EXPECT_EQ(tracks.size(), 5u);
    for (const Track& t : tracks) {
        EXPECT_EQ(t.rate, 44100) << t.file;
        const double seconds = static_cast<double>(t.frames) / t.rate;
        const double body = static_cast<double>(t.frames - t.loopStart) / t.rate;
        EXPECT_GE(body, 90.0) << t.file << ": the part that loops lasts " << body << " s";
        EXPECT_GT(t.loopStart, 0u) << t.file << " has an intro heard once";
        EXPECT_LE(seconds, 130.0) << t.file;
        int peak = 0;
        double energy = 0, sum = 0;
        for (std::int16_t s : t.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += static_cast<double>(s) * s;
            sum += s;
        }
        const double rms = std::sqrt(energy / static_cast<double>(t.samples.size())) / 32768.0;
        const double dbfs = 20 * std::log10(rms);
        EXPECT_LT(peak, 32000) << t.file << " clips";
        EXPECT_NEAR(dbfs, -15.0, 1.5) << t.file;
        EXPECT_LT(std::abs(sum / static_cast<double>(t.samples.size())), 300.0)
            << t.file << " carries a DC offset";
    }
}

TEST(Contentgen, MusicLoopsJoinWithoutAClick) {
    for (const Track& t : MusicTracks()) {
        ASSERT_GT(t.frames, t.loopStart + 2) << t.file;
        for (size_t ch = 0; ch < 2; ++ch) {
            auto at = [&](size_t frame) { return static_cast<int>(t.samples[frame * 2 + ch]); };
            int worst = 0;
            for (size_t k = 1; k < t.frames; ++k) {
                worst = std::max(worst, std::abs(at(k) - at(k - 1)));
            }
            // From the last frame back to the loop point, as from the intro into it.
            EXPECT_LE(std::abs(at(t.loopStart) - at(t.frames - 1)), worst) << t.file << " channel " << ch;
            // A true loop also starts mid-sound: the tails of the last bar ring into the first.
            EXPECT_GT(std::abs(at(t.loopStart)) + std::abs(at(t.loopStart + 1)), 0) << t.file;
        }
    }
}

TEST(Contentgen, MusicDoesNotRepeatWithinItsLoop) {
    // The loudness envelope (10 ms steps) of the looping part against itself shifted round by
    // every lag from 4 s: a track that is a shorter phrase played again would match at its
    // period almost exactly.
    for (const Track& t : MusicTracks()) {
        const size_t step = static_cast<size_t>(t.rate) / 100;
        std::vector<double> env;
        for (size_t f = t.loopStart; f + step <= t.frames; f += step) {
            double e = 0;
            for (size_t i = f; i < f + step; ++i)
                e += std::abs(t.samples[i * 2]) + std::abs(t.samples[i * 2 + 1]);
            env.push_back(e / static_cast<double>(step));
        }
        double norm = 0;
        for (double v : env) norm += v * v;
        double closest = 1e9;
        size_t closestLag = 0;
        for (size_t lag = 400; lag + 400 < env.size(); ++lag) {
            double d = 0;
            for (size_t i = 0; i < env.size(); ++i) {
                const double x = env[i] - env[(i + lag) % env.size()];
                d += x * x;
            }
            if (d / norm < closest) {
                closest = d / norm;
                closestLag = lag;
            }
        }
        EXPECT_GT(closest, 0.02) << t.file << " repeats itself after "
                                 << static_cast<double>(closestLag) / 100 << " s";
    }
}

TEST(Contentgen, GeneratedDataStaysSmall) {
    std::uintmax_t total = 0;
    for (const std::string& f : Manifest(DataDir())) {
        total += fs::file_size(DataDir() / f);
    }
    EXPECT_LT(total, 30u * 1024 * 1024);
}

}  // namespace
