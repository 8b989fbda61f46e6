// The game's music in memory: the five tracks of the build's data folder decoded whole into
// memory (as the WAV tracks were) or streamed from their Ogg Vorbis files, played in turn on
// OpenAL Soft (its null output driver unless ALSOFT_DRIVERS says otherwise), each for a while
// with a feed every 10 ms as the game's frames do. Reports the process's resident memory
// (VmRSS) before the music, after loading it, after one and after every track has played, its
// peak (VmHWM), the heap the music holds then, and the operator-new allocations of a track
// change once every track has played: between the menu's track and a level's, and round all
// five.
// "wav" loads the decoded WAV tracks an older data folder has (bgm/bj0.wav ..), for a before
// and after. Run each way in its own process, so one does not inherit the other's memory:
//   ALSOFT_DRIVERS=null velmora_music_bench decoded|streamed|wav [--data DIR] [--seconds S]
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/CountingAllocator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OggVorbis.h"
#include "engine/audio/OpenALAudioSystem.h"
#include "engine/core/Scene.h"

namespace {

// Bytes of heap in use, the music's own share of the resident memory (RSS also counts the
// decoder library's code and what the allocator keeps).
long Heap() {
    struct mallinfo2 m = mallinfo2();
    return long(m.uordblks + m.hblkhd);
}

// kB from /proc/self/status.
long Status(const char* key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

void Frames(Engine::AudioSystem& audio, double seconds) {
    for (double t = 0; t < seconds; t += 0.01) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio.Update();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (mode != "decoded" && mode != "streamed" && mode != "wav") {
        std::fprintf(stderr, "usage: velmora_music_bench decoded|streamed|wav [--data DIR] [--seconds S]\n");
        return 2;
    }
    std::filesystem::path data = std::filesystem::path(argv[0]).parent_path().parent_path() / "data";
    if (const char* dir = std::getenv("VELMORA_DATA_DIR")) data = dir;
    double seconds = 1.0;
    for (int i = 2; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--data"))
            data = argv[++i];
        else if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::atof(argv[++i]);
    }

    std::string error;
    auto audio = Engine::OpenALAudioSystem::Open(&error);
    if (!audio) {
        std::fprintf(stderr, "velmora_music_bench: %s\n", error.c_str());
        return 1;
    }
    Engine::Scene scene;
    audio->Attach(scene);
    auto& music = scene.CreateObject("music").AddComponent<Engine::AudioSource>();
    music.SetLoop(true);
    const long before = Status("VmRSS:");
    const long heapBefore = Heap();

    std::vector<std::shared_ptr<const Engine::AudioClip>> tracks;
    size_t bytes = 0;
    for (const char* stem : {"menu", "bj0", "bj1", "bj2", "bj3"}) {
        if (mode == "wav" && !std::strcmp(stem, "menu")) continue;  // the WAV music had no menu track
        const auto file = data / "bgm" / (std::string(stem) + (mode == "wav" ? ".wav" : ".ogg"));
        auto clip = mode == "wav"        ? Engine::LoadWav(file, &error)
                    : mode == "streamed" ? Engine::LoadOgg(file, &error)
                                         : Engine::DecodeOgg(file, &error);
        if (!clip) {
            std::fprintf(stderr, "velmora_music_bench: %s\n", error.c_str());
            return 1;
        }
        bytes += clip->GetData().size();
        tracks.push_back(std::move(clip));
    }
    const long loaded = Status("VmRSS:");

    long first = 0;
    for (const auto& clip : tracks) {
        music.SetTime(0);
        music.SetClip(clip);
        music.Play();
        Frames(*audio, seconds);
        if (!first) first = Status("VmRSS:");
    }
    const long played = Status("VmRSS:");
    const long heapPlayed = Heap();

    // Between the menu's track and a level's, as every run does; then round them all, where a
    // streamed track's decoder has to be opened again (only the last two played keep theirs).
    auto changes = [&](int count, size_t tracksUsed) {
        size_t allocations = 0;
        for (int i = 0; i < count; ++i) {
            const size_t start = Engine::Bench::AllocationCount();
            music.SetTime(0);
            music.SetClip(tracks[size_t(i) % tracksUsed]);
            music.Play();
            allocations += Engine::Bench::AllocationCount() - start;
            Frames(*audio, 0.05);
        }
        return double(allocations) / count;
    };
    constexpr int kChanges = 20;
    changes(2, 2);
    const double menuAndLevel = changes(kChanges, 2);
    const double roundAll = changes(kChanges, tracks.size());
    std::printf("music %s: %zu tracks, %.1f MB of samples held\n", mode.c_str(), tracks.size(),
                double(bytes) / 1e6);
    std::printf(
        "  VmRSS before %ld kB, loaded %+ld kB, one track played %+ld kB, every track played %+ld kB; "
        "VmHWM %ld kB\n",
        before, loaded - before, first - before, played - before, Status("VmHWM:"));
    std::printf("  heap in use after every track played: %+ld kB\n", (heapPlayed - heapBefore) / 1024);
    std::printf(
        "  track change after warm-up, menu <-> level: %.2f operator-new allocations a change; "
        "round all %zu: %.2f (%d changes each)\n",
        menuAndLevel, tracks.size(), roundAll, kChanges);
    audio->Detach();
    return 0;
}
