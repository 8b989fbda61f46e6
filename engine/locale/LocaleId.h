#pragma once
// A system language as the game needs it: the language code and one qualifier, the script
// when one is given ("zh_Hant_TW" -> zh, Hant), else the region ("pt_BR" -> pt, BR).
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct LocaleId {
    std::string language;  // lower case, e.g. "pt"
    std::string region;    // script in title case ("Hans") or region in upper case ("BR"); may be empty

    bool operator==(const LocaleId&) const = default;

    // Parses POSIX ("pt_BR.UTF-8", "sr_RS@latin") and BCP 47 ("zh-Hant-TW") forms.
    // "C", "POSIX", empty strings and anything without a 2-3 letter language give none.
    static std::optional<LocaleId> Parse(std::string_view text);
};

}  // namespace Engine
