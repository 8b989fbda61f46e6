#include "engine/store/CrashCheck.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

namespace Engine::CrashCheck {

namespace {

constexpr const char* kCommit = "crash.commit";
constexpr const char* kCounters[] = {"crash.counter.a", "crash.counter.b", "crash.counter.c",
                                     "crash.counter.d"};
constexpr const char* kBlob = "crash.blob";

int32_t CounterValue(int index, int32_t commit) {
    return commit * (index + 1) - index;
}

[[noreturn]] void Writer(const Options& options, int reportFd) {
    Store::Options storeOptions;
    storeOptions.durability = options.durability;
    storeOptions.log = nullptr;
    auto store = Store::Open(options.saveDir, storeOptions);
    int32_t commit = store->GetInt(kCommit, 0);
    for (;;) {
        ++commit;
        store->SetInt(kCommit, commit);
        for (int i = 0; i < 4; ++i) store->SetInt(kCounters[i], CounterValue(i, commit));
        store->SetString(kBlob, Blob(commit));
        if (!store->Save()) _exit(3);
        if (write(reportFd, &commit, sizeof commit) != sizeof commit) _exit(4);
    }
}

// Every commit number the writer reported; the last one counts.
int32_t DrainReports(int fd, int32_t last, int64_t& count) {
    int32_t commit = 0;
    ssize_t got;
    while ((got = read(fd, &commit, sizeof commit)) == sizeof commit) {
        last = commit;
        ++count;
    }
    return last;
}

void RemoveDatabase(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(file.string() + suffix, ec);
}

}  // namespace

std::string Blob(int32_t commit) {
    std::string blob(kBlobBytes, 'a');
    uint32_t x = static_cast<uint32_t>(commit) * 2654435761u + 1u;
    for (char& c : blob) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>('a' + (x >> 16) % 26);
    }
    return blob;
}

Result Run(const Options& options) {
    Result result;
    std::mt19937 delays(options.seed);
    std::uniform_int_distribution<int> killAfter(options.minKillMs, options.maxKillMs);
    const std::filesystem::path file = options.saveDir / Store::kFileName;
    RemoveDatabase(file);
    int32_t base = 0;

    auto fail = [&](int iteration, const std::string& what) {
        ++result.failures;
        if (result.notes.size() < 10)
            result.notes.push_back("iteration " + std::to_string(iteration) + ": " + what);
        RemoveDatabase(file);  // start the next round from a sound file
        base = 0;
    };

    for (int iteration = 0; iteration < options.iterations; ++iteration) {
        ++result.iterations;
        int fds[2];
        if (pipe(fds) != 0) {
            fail(iteration, "pipe failed");
            break;
        }
        const pid_t child = fork();
        if (child < 0) {
            close(fds[0]);
            close(fds[1]);
            fail(iteration, "fork failed");
            break;
        }
        if (child == 0) {
            close(fds[0]);
            Writer(options, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfter(delays)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const int32_t reported = DrainReports(fds[0], base, result.commitsReported);
        close(fds[0]);
        if (!WIFSIGNALED(status)) {
            fail(iteration, "writer stopped by itself with status " + std::to_string(WEXITSTATUS(status)));
            continue;
        }

        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            const std::string integrity = Store::CheckIntegrity(file);
            if (integrity != "ok") {
                fail(iteration, "integrity_check: " + integrity);
                continue;
            }
        }
        Store::Options storeOptions;
        storeOptions.durability = options.durability;
        storeOptions.log = nullptr;
        auto store = Store::Open(options.saveDir, storeOptions);
        if (!store->IsPersistent()) {
            fail(iteration, "database could not be reopened");
            continue;
        }
        const int32_t commit = store->GetInt(kCommit, 0);
        std::string mismatch;
        if (commit > 0) {
            for (int i = 0; i < 4; ++i) {
                const int32_t value = store->GetInt(kCounters[i], INT32_MIN);
                if (value != CounterValue(i, commit)) {
                    mismatch += std::string(" ") + kCounters[i] + "=" + std::to_string(value);
                }
            }
            if (store->GetString(kBlob, "") != Blob(commit)) mismatch += " blob differs";
        }
        if (!mismatch.empty()) {
            fail(iteration, "commit " + std::to_string(commit) + " inconsistent:" + mismatch);
        } else if (commit < reported || commit > reported + 1) {
            fail(iteration,
                 "saved commit " + std::to_string(commit) + ", last reported " + std::to_string(reported));
        } else {
            base = commit;
        }
    }
    return result;
}

}  // namespace Engine::CrashCheck
