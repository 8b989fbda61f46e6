#include "platform/android/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/store/SaveFolder.h"

namespace Korvo::Application::Android {

EventLog::EventLog(std::filesystem::path path) : file(std::move(path)), folder(file.parent_path()) {}

void EventLog::Report(const std::string& reason) {
    if (reported) return;
    reported = true;
    std::fprintf(stderr, "velmora: events are not recorded in %s: %s\n", file.c_str(), reason.c_str());
}

bool EventLog::Append(std::string_view object) {
    line.assign(object);
    line.push_back('\n');

    std::string reason;
    if (!folder.empty() && !Engine::SaveFolder::Ensure(folder, reason)) {
        Report(reason);
        return false;
    }
    const int out = Engine::SaveFolder::OpenPrivate(file, O_WRONLY | O_APPEND);
    if (out < 0) {
        const int error = errno;
        Report(Engine::SaveFolder::IsLink(file) ? std::string("it") + Engine::SaveFolder::kLinkNotFollowed
                                                : std::strerror(error));
        return false;
    }
    // One write, so lines from two copies of the game never interleave.
    bool ok = ::write(out, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    int writeError = ok ? 0 : (errno ? errno : EIO);
    if (::close(out) != 0 && ok) {
        ok = false;
        writeError = errno;
    }
    if (!ok) Report(std::strerror(writeError));
    return ok;
}

}  // namespace Korvo::Application::Android
