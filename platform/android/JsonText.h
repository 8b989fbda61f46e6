#pragma once
// Appends JSON values to a text as nlohmann's compact dump writes them (no ASCII escaping,
// invalid UTF-8 replaced), without building a document: the desktop side writes a line for
// every call, and its buffers are reused from one line to the next.
#include <cstdint>
#include <string>
#include <string_view>

namespace Korvo::Application::Android::JsonText {

void AppendString(std::string& out, std::string_view text);
void AppendInt(std::string& out, int64_t value);
inline void AppendBool(std::string& out, bool value) {
    out += value ? "true" : "false";
}

}  // namespace Korvo::Application::Android::JsonText
