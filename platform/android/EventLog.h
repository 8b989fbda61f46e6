#pragma once
// Appends one JSON object a line to a file (the desktop's record of analytics and other calls).
// A write that fails is said once on stderr; the game goes on without the record.
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Korvo::Application::Android {

class EventLog {
public:
    explicit EventLog(std::filesystem::path file);

    // True when the line reached the file.
    bool Append(const nlohmann::json& line);

    const std::filesystem::path& File() const { return file; }
    bool HasReportedFailure() const { return reported; }

private:
    void Report(const std::string& reason);

    std::filesystem::path file;
    bool reported = false;
};

}  // namespace Korvo::Application::Android
