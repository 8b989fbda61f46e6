#pragma once
// A run that cannot start for a reason the player can fix (a data folder that is not there):
// main says the message and exits with the code.
#include <stdexcept>
#include <string>

namespace App {

class StartError : public std::runtime_error {
public:
    StartError(const std::string& message, int exitCode) : std::runtime_error(message), code(exitCode) {}
    int ExitCode() const { return code; }

private:
    int code;
};

}  // namespace App
