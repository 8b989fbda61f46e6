/*
 * Clears a language override that only the English fallback would answer, and words the notice
 * about it.
 */
#include "runtime/LanguageCheck.h"

#include <algorithm>
#include <cctype>

#include "platform/i18n/I18NManager.h"

namespace App {

std::string CheckLanguage(Engine::Locale& locale) {
    using Korvo::Application::I18NManager;
    if (!locale.Override()) return {};
    const std::string value = *locale.Override();
    if (const auto name = I18NManager::LanguageFromOverride(value)) {
        // Any code of a language without texts comes back as English; only English itself is.
        std::string lower = value;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        const auto id = Engine::LocaleId::Parse(value);
        // A parsed "ja" comes back as English without being "english" or an "en" code, so it is
        // refused; "en_GB" passes.
        if (*name != I18NManager::english || lower == "english" || (id && id->language == "en")) return {};
    }
    // Must precede ChooseLanguage below, which would otherwise answer for the override again.
    locale.SetOverride(std::nullopt);
    return "--lang '" + value + "' names no language the game has; using " +
           std::string(I18NManager::ChooseLanguage(locale));
}

}  // namespace App
