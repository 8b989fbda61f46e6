#pragma once
// Appends one JSON object a line to a file (the desktop's record of analytics and other calls).
// A write that fails is said once on stderr; the game goes on without the record.
#include <filesystem>
#include <string>
#include <string_view>

namespace Korvo::Application::Android {

class EventLog {
public:
    explicit EventLog(std::filesystem::path file);

    // Writes one JSON object (its text, without the line feed) as a line. True when it reached
    // the file.
    bool Append(std::string_view object);

    const std::filesystem::path& File() const { return file; }
    bool HasReportedFailure() const { return reported; }

private:
    void Report(const std::string& reason);

    std::filesystem::path file;
    std::filesystem::path folder;
    std::string line;  // reused, so a line costs nothing once the longest has been written
    bool reported = false;
};

}  // namespace Korvo::Application::Android
