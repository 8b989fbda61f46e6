#pragma once
// The interface text in the player's language. All text is written in English and the English
// text is the key, so a missing entry (or a missing language file) shows the English text.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/locale/Locale.h"

namespace Korvo::Application {

class I18NManager {
public:
    // Language resource names; the resource of each is "Languages/" + name.
    static constexpr std::string_view chinese = "Chinese";
    static constexpr std::string_view chineseTW = "ChineseZh";
    static constexpr std::string_view english = "English";
    static constexpr std::string_view german = "German";
    static constexpr std::string_view spanish = "Spanish";
    static constexpr std::string_view french = "French";
    static constexpr std::string_view portuguese = "Portuguese";
    static constexpr std::string_view russian = "Russian";
    static constexpr std::string_view ukrainian = "Ukrainian";
    static constexpr std::string_view romanian = "Romanian";
    static constexpr std::string_view turkish = "Turkish";
    static constexpr std::string_view languages[] = {chinese,   chineseTW, english,    german,
                                                     spanish,   french,    portuguese, russian,
                                                     ukrainian, romanian,  turkish};

    // Reads a text resource by stem ("Languages/German"); none when missing or unreadable.
    using TextLoader = std::function<std::optional<std::string>(const std::string& stem)>;

    struct Table {
        std::unordered_map<std::string, std::string> entries;
        int skippedLines = 0;      // non-empty lines without exactly one "="
        int firstSkippedLine = 0;  // 1-based; 0 when none
        int duplicateKeys = 0;     // later repeats of a key; the first entry stands
        int crLines = 0;           // lines ending in a carriage return
    };

    // The service scope's instance, built there on first access from the installed services
    // (locale, resources).
    static I18NManager& Instance();
    // Makes `manager` the scope's instance (a table built from text of one's own).
    static void Install(std::unique_ptr<I18NManager> manager);

    // Loads "Languages/" + language through loader; problems are reported once on stderr.
    I18NManager(std::string language, const TextLoader& loader);

    // The translation of key, or key itself when there is none.
    std::string GetValue(const std::string& key) const;
    // The same without a copy; the reference lives as long as the table or key.
    const std::string& Lookup(const std::string& key) const;

    const std::string& Language() const { return language; }
    const std::unordered_map<std::string, std::string>& Entries() const { return dic; }

    // The language resource for a system language.
    static std::string_view ChooseLanguage(const std::optional<Engine::LocaleId>& system);
    // A --lang value: a resource name in any case ("german") or a locale code ("de", "pt_BR").
    static std::optional<std::string_view> LanguageFromOverride(std::string_view value);
    // The override when it names a language, else the system language.
    static std::string_view ChooseLanguage(const Engine::Locale& locale);

    // Lines split at line feeds; a non-empty line counts when it has exactly one "=".
    // The key is everything before it (spaces included), the value everything after
    // (a carriage return included).
    static Table BuildTable(std::string_view text);

private:
    std::string language;
    std::unordered_map<std::string, std::string> dic;
};

}  // namespace Korvo::Application
