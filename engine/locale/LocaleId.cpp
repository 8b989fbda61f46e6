#include "engine/locale/LocaleId.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace Engine {

namespace {

bool AllLetters(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

bool AllDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string Cased(std::string_view s, bool upperFirst, bool upperRest) {
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        const bool upper = i == 0 ? upperFirst : upperRest;
        out[i] = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    }
    return out;
}

}  // namespace

std::optional<LocaleId> LocaleId::Parse(std::string_view text) {
    // Drop the codeset and the modifier: "de_DE.UTF-8@euro" -> "de_DE".
    text = text.substr(0, std::min(text.find('.'), text.find('@')));
    if (text.empty() || text == "C" || text == "POSIX") return std::nullopt;

    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find_first_of("_-", start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }

    const std::string_view language = parts[0];
    if (language.size() < 2 || language.size() > 3 || !AllLetters(language)) return std::nullopt;

    LocaleId id{Cased(language, false, false), {}};
    std::string region;
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        if (part.size() == 4 && AllLetters(part)) {
            id.region = Cased(part, true, false);  // a script wins over the region
            return id;
        }
        if (region.empty() &&
            ((part.size() == 2 && AllLetters(part)) || (part.size() == 3 && AllDigits(part))))
            region = Cased(part, true, true);
    }
    id.region = region;
    return id;
}

}  // namespace Engine
