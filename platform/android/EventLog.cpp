#include "platform/android/EventLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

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

    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::FILE* out = std::fopen(file.c_str(), "ab");
    if (!out) {
        Report(std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    int writeError = ok ? 0 : errno;
    if (std::fclose(out) != 0 && ok) {
        ok = false;
        writeError = errno;
    }
    if (!ok) Report(std::strerror(writeError));
    return ok;
}

}  // namespace Korvo::Application::Android
