#include "engine/window/VideoDriver.h"

#include <algorithm>
#include <cctype>

namespace Engine::VideoDriver {

namespace {
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

bool Invisible(std::string_view driver) {
    return SameName(driver, "offscreen") || SameName(driver, "dummy");
}

bool Allowed(std::string_view driver, const char* asked) {
    if (!Invisible(driver)) return true;
    std::string_view list = asked ? asked : "";
    while (!list.empty()) {
        const size_t comma = list.find(',');
        if (SameName(list.substr(0, comma), driver)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace Engine::VideoDriver
