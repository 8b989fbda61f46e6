#include "engine/locale/Locale.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace Engine {

namespace {

std::optional<LocaleId> FirstOf(std::string_view list) {
    // LANGUAGE is a colon-separated priority list ("de_AT:de:en").
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(':', start), list.size());
        if (auto id = LocaleId::Parse(list.substr(start, end - start))) return id;
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

Locale::Locale(std::vector<LocaleId> preferred, const Getenv& getenv,
               std::optional<std::string> languageOverride_)
    : languageOverride(std::move(languageOverride_)) {
    for (const LocaleId& id : preferred) {
        if (!id.language.empty()) {
            system = id;
            return;
        }
    }
    if (getenv) system = FromEnvironment(getenv);
}

Locale Locale::FromSystem(std::optional<std::string> languageOverride) {
    return Locale(
        QuerySdl(), [](const char* name) { return std::getenv(name); }, std::move(languageOverride));
}

std::vector<LocaleId> Locale::QuerySdl() {
    std::vector<LocaleId> result;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return result;
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
        std::string code = l->language;
        if (l->country != nullptr) code += std::string("_") + l->country;
        if (auto id = LocaleId::Parse(code)) result.push_back(*id);
    }
    SDL_free(locales);
    return result;
}

std::optional<LocaleId> Locale::FromEnvironment(const Getenv& getenv) {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    const auto parsed = LocaleId::Parse(locale);
    if (!parsed) return std::nullopt;  // unset, "C" or "POSIX": no language at all
    if (const char* language = getenv("LANGUAGE"); language != nullptr) {
        if (auto id = FirstOf(language)) return id;
    }
    return parsed;
}

}  // namespace Engine
