// The real game binary, as a player starts it, measured from outside:
//   --start N      N starts of `velmora` (a fresh save folder each): wall clock from just before
//                  the process is made to its first picture handed to the display (the first
//                  SDL_GL_SwapWindow returned, noted by the preloaded libvelmora_first_swap),
//                  each run, median and worst (goal <= 0.5 s). Needs a display: run it under
//                  scripts/with-display.
//   --memory F     `velmora --autoplay` for F frames (36000: ten minutes of game time; in the
//                  window that is ten real minutes), resident memory sampled until it ends: in
//                  the window when those frames' time has passed, and the peak (goals <= 150 MB
//                  in the window after ten minutes, <= 50 MB headless).
//   --headless     with --memory: the headless game instead of the window.
//   --game PATH    the binary (default: velmora in the build folder above this benchmark).
// The machine may be shared with other work: times vary with its load.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

double Monotonic() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "velmora-binary-bench-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path = made;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

pid_t Launch(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::fflush(nullptr);  // or the child's freopen would write the parent's buffered lines again
    pid_t pid = fork();
    if (pid != 0) return pid;
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The game's own lines are not part of the figures.
    if (std::FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
    execv(argv[0], argv.data());
    _exit(127);
}

long RssKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int Start(const fs::path& game, const fs::path& preload, int runs) {
    if (!std::getenv("DISPLAY")) {
        std::printf("no display: run under scripts/with-display\n");
        return 1;
    }
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        TempDir work;
        const fs::path noted = work.path / "first-swap";
        const fs::path save = work.path / "save";
        fs::create_directories(save);
        const double t0 = Monotonic();
        pid_t pid = Launch({game.string(), "--save-dir", save.string()},
                           {"LD_PRELOAD=" + preload.string(), "VELMORA_FIRST_SWAP_FILE=" + noted.string()});
        double at = -1;
        int status = 0;
        bool ended = false;
        for (double waited = 0; waited < 60 && at < 0; waited = Monotonic() - t0) {
            if (std::ifstream in(noted); in >> at) break;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        if (at < 0) {
            std::printf("  run %d: no picture was presented%s\n", i + 1,
                        ended ? " (the game ended first)" : "");
            return 1;
        }
        seconds.push_back(at - t0);
        std::printf("  run %d: %.3f s\n", i + 1, at - t0);
    }
    std::printf(
        "start to the first presented frame of the menu, %d runs: median %.3f s  worst %.3f s  (goal <= "
        "0.5 s)\n",
        runs, Median(seconds), *std::max_element(seconds.begin(), seconds.end()));
    return 0;
}

int Memory(const fs::path& game, int frames, bool headless) {
    TempDir work;
    // The window plays at 60 frames a second: it is sampled at the moment the frames are played,
    // and plays ten seconds more so it is still running then. Headless it plays as fast as it
    // can and ends at the frames: its peak is the figure.
    const int played = headless ? frames : frames + 600;
    std::vector<std::string> args = {game.string(), "--autoplay",           "--levels", "100000",
                                     "--frames",    std::to_string(played), "--seed",   "1",
                                     "--save-dir",  work.path.string()};
    if (headless) args.push_back("--headless");
    const double t0 = Monotonic(), mark = frames / 60.0;
    pid_t pid = Launch(args, {});
    long atMark = -1, peak = -1;
    int status = 0;
    rusage usage{};
    for (;;) {
        const long kb = RssKb(pid);
        if (kb > 0) {
            peak = std::max(peak, kb);
            if (!headless && atMark < 0 && Monotonic() - t0 >= mark) atMark = kb;
        }
        if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(headless ? 5 : 200));
    }
    const double took = Monotonic() - t0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("the game did not end well (status %d)\n", status);
        return 1;
    }
    if (headless)
        std::printf(
            "resident memory of velmora --autoplay --headless over %d frames (%.1f minutes of game time, "
            "%.1f s "
            "of wall clock): peak %.1f MB (sampled), %.1f MB (the kernel's peak) (goal <= 50 MB)\n",
            frames, frames / 3600.0, took, peak / 1024.0, usage.ru_maxrss / 1024.0);
    else
        std::printf(
            "resident memory of velmora --autoplay in the window after %.1f minutes: %.1f MB; peak %.1f MB "
            "(sampled), %.1f MB (the kernel's peak) (goal <= 150 MB after ten minutes)\n",
            mark / 60.0, atMark / 1024.0, peak / 1024.0, usage.ru_maxrss / 1024.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    fs::path game = here.parent_path() / "velmora";
    const fs::path preload = here / "libvelmora_first_swap.so";
    int starts = 0, frames = 0;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--start") && more)
            starts = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--memory") && more)
            frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--game") && more)
            game = argv[++i];
        else if (!std::strcmp(argv[i], "--headless"))
            headless = true;
    }
    if (!starts && !frames) {
        std::printf("velmora_binary_bench --start N | --memory FRAMES [--headless] [--game PATH]\n");
        return 2;
    }
    int code = 0;
    if (starts) code |= Start(game, preload, starts);
    if (frames) code |= Memory(game, frames, headless);
    return code;
}
