#pragma once
// The system language: the platform's preferred locales first, then the POSIX locale variables,
// with an optional override given on the command line (--lang).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/locale/LocaleId.h"

namespace Engine {

class Locale {
public:
    // Reads one environment variable; null when unset.
    using Getenv = std::function<const char*(const char*)>;

    // Explicit inputs: the preferred locales (best first) and the environment to fall back on.
    Locale(std::vector<LocaleId> preferred, const Getenv& getenv,
           std::optional<std::string> languageOverride = std::nullopt);

    // The running system's: SDL's preferred locales (no SDL_Init needed), then the environment.
    static Locale FromSystem(std::optional<std::string> languageOverride = std::nullopt);

    // SDL's preferred locales, best first; empty when SDL knows none.
    static std::vector<LocaleId> QuerySdl();

    // LANGUAGE (first entry, unless the locale is C), then LC_ALL, LC_MESSAGES, LANG: the first
    // that is set decides; "C" and "POSIX" mean no language.
    static std::optional<LocaleId> FromEnvironment(const Getenv& getenv);

    // The system language, or none when neither source names one.
    const std::optional<LocaleId>& System() const { return system; }

    // The raw --lang value: a language resource name ("German") or a locale code ("de").
    const std::optional<std::string>& Override() const { return languageOverride; }
    void SetOverride(std::optional<std::string> value) { languageOverride = std::move(value); }

private:
    std::optional<LocaleId> system;
    std::optional<std::string> languageOverride;
};

}  // namespace Engine
