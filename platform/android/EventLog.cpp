#include "platform/android/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/store/SaveFolder.h"

namespace Korvo::Application::Android {

EventLog::EventLog(std::filesystem::path path) : file(std::move(path)) {}

void EventLog::Report(const std::string& reason) {
    if (reported) return;
    reported = true;
    std::fprintf(stderr, "velmora: events are not recorded in %s: %s\n", file.c_str(), reason.c_str());
}

bool EventLog::Append(const nlohmann::json& line) {
    // Text from outside that is not UTF-8 must not stop the record.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\n');

    std::string reason;
    if (file.has_parent_path() && !Engine::SaveFolder::Ensure(file.parent_path(), reason)) {
        Report(reason);
        return false;
    }
    const int out = Engine::SaveFolder::OpenPrivate(file, O_WRONLY | O_APPEND);
    if (out < 0) {
        Report(std::strerror(errno));
        return false;
    }
    // One write, so lines from two copies of the game never interleave.
    bool ok = ::write(out, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    int writeError = ok ? 0 : (errno ? errno : EIO);
    if (::close(out) != 0 && ok) {
        ok = false;
        writeError = errno;
    }
    if (!ok) Report(std::strerror(writeError));
    return ok;
}

}  // namespace Korvo::Application::Android
