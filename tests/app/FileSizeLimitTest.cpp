// The real game under a file size limit (ulimit -f), with SIGXFSZ left at its default as a
// shell leaves it: a write past the limit fails, and the game says which file it could not write
// and plays on, instead of being killed by the signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/engine/store/TempDir.h"

namespace {

struct Ended {
    int status = 0;
    std::string said;  // stderr
};

Ended Play(const std::vector<std::string>& args, rlim_t limit) {
    int err[2];
    if (pipe(err) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit fsize{limit, limit};
        setrlimit(RLIMIT_FSIZE, &fsize);
        std::signal(SIGXFSZ, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(err[1], 2);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(VELMORA_PROGRAM, argv.data());
        _exit(127);
    }
    close(err[1]);
    Ended e;
    char buf[4096];
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) e.said.append(buf, size_t(n));
    close(err[0]);
    waitpid(pid, &e.status, 0);
    return e;
}

TEST(FileSizeLimit, AWriteThatFailsIsSaidNotFatal) {
    TempDir dir;
    const std::string save = (dir.path / "save").string();
    const std::string replay = (dir.path / "run.vrp").string();
    const std::string trace = (dir.path / "trace.jsonl").string();
    const std::vector<std::string> play = {VELMORA_PROGRAM, "--autoplay", "--headless", "--levels", "3",
                                           "--seed",        "1"};
    // The save's database needs more than the trace's limit to open, so the trace plays on a save
    // in memory.
    struct Case {
        const char* what;
        std::vector<std::string> more;
        rlim_t limit;
        int code;
        std::string said;
    };
    const Case cases[] = {
        {"the save",
         {"--save-dir", save},
         48 * 1024,
         0,
         "(disk I/O error; files may not grow past 49152 bytes here (ulimit -f)); will try again at the next "
         "save."},
        // Three levels take some 18 KB of recording.
        {"a recording",
         {"--save-dir", save, "--record", replay},
         8 * 1024,
         1,
         "velmora: recording " + replay + " not written: File too large"},
        {"a trace", {"--trace", trace}, 8 * 1024, 0, "velmora: the trace file " + trace + " ends at frame "},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(save);
        std::vector<std::string> args = play;
        args.insert(args.end(), c.more.begin(), c.more.end());
        const Ended e = Play(args, c.limit);
        ASSERT_FALSE(WIFSIGNALED(e.status)) << c.what << ": killed by signal " << WTERMSIG(e.status) << "\n"
                                            << e.said;
        ASSERT_TRUE(WIFEXITED(e.status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(e.status), c.code) << c.what << ": " << e.said;
        EXPECT_NE(e.said.find(c.said), std::string::npos) << c.what << ": " << e.said;
    }
}

}  // namespace
