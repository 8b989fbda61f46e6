#include "platform/android/JsonText.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace Korvo::Application::Android::JsonText {

void AppendString(std::string& out, std::string_view text) {
    bool plain = true;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    }
    if (plain) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    // Escapes, other scripts and broken UTF-8 are rare: nlohmann writes those.
    out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendInt(std::string& out, int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace Korvo::Application::Android::JsonText
