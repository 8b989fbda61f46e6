#include "platform/android/DesktopLinks.h"

namespace Korvo::Application::Android {

namespace {
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::optional<std::string> Checked(std::string address) {
    if (!IsPlainHttpsAddress(address)) return std::nullopt;
    return address;
}
}  // namespace

std::string PercentEncode(std::string_view value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (unsigned char c : value) {
        if (IsUnreserved(c)) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

bool IsPlainHttpsAddress(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    if (!address.starts_with(scheme)) return false;
    std::string_view rest = address.substr(scheme.size());
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    for (unsigned char c : address) {
        if (c <= 0x20 || c >= 0x7F) return false;
        if (c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
    }
    return true;
}

std::optional<std::string> DesktopLinks::StorePage(std::string_view storeId) const {
    if (storeId.empty()) return std::nullopt;
    return Checked(storePagePrefix + PercentEncode(storeId));
}

std::optional<std::string> DesktopLinks::ApplicationPage(std::string_view storeId) const {
    if (auto known = applicationPages.find(storeId); known != applicationPages.end())
        return Checked(known->second);
    return StorePage(storeId);
}

std::optional<std::string> DesktopLinks::SocialPage() const {
    return Checked(socialPage);
}

std::optional<std::string> DesktopLinks::MoreGamesPage() const {
    return Checked(developerPagePrefix + PercentEncode(developerName));
}

std::optional<std::vector<std::string>> DesktopLinks::OpenerArguments(std::string_view address) const {
    if (!IsPlainHttpsAddress(address) || opener.empty()) return std::nullopt;
    return std::vector<std::string>{opener, std::string(address)};
}

}  // namespace Korvo::Application::Android
