/*
 * Turns each call into replay lines through ReplayFile's Append functions and hands them to stdio
 * at once. The first failure is kept while later calls go on, and Finish reports it after closing
 * the file.
 */
#include "runtime/Recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace App {

std::unique_ptr<Recorder> Recorder::Open(const std::filesystem::path& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "w");
    if (!f) {
        // Read before close, which may change errno.
        error = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<Recorder>(new Recorder(f, path));
}

Recorder::Recorder(std::FILE* f, std::filesystem::path p) : file(f), path(std::move(p)) {
    text.reserve(4096);
}

Recorder::~Recorder() {
    if (file) std::fclose(file);
}

void Recorder::Flush() {
    // The write is tried even after an earlier failure, but only the first error is kept. EIO
    // stands in when errno was not set.
    if (file && !text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size() &&
        failure == 0)
        failure = errno ? errno : EIO;
    text.clear();
}

void Recorder::Head(const ReplayFile& head) {
    ReplayFile::AppendHead(text, head);
    Flush();
}

void Recorder::Inputs(uint32_t frame, const std::vector<Engine::InputEvent>& events) {
    for (const Engine::InputEvent& e : events) ReplayFile::AppendInput(text, {frame, e});
    // Counts towards the limit that Fits checks.
    written += events.size();
    Flush();
}

void Recorder::Change(const ReplayFile::Change& change) {
    ReplayFile::AppendChange(text, change);
    ++written;
    Flush();
}

void Recorder::Run(uint32_t frame, std::string_view line) {
    ReplayFile::AppendRun(text, {frame, std::string(line)});
    ++written;
    Flush();
}

bool Recorder::Finish(uint32_t frame, uint64_t hash, std::string& error) {
    if (!file) {
        error = "it was finished already";
        return false;
    }
    ReplayFile::AppendEnd(text, frame, hash);
    Flush();
    // Buffered bytes may only reach the disk here or in fclose, so a full disk can first show at
    // this point.
    if (std::fflush(file) != 0 && failure == 0) failure = errno ? errno : EIO;
    if (std::fclose(file) != 0 && failure == 0) failure = errno ? errno : EIO;
    // Keeps the destructor from closing the file again.
    file = nullptr;
    if (failure == 0) return true;
    error = std::strerror(failure);
    return false;
}

}  // namespace App
