#include "platform/i18n/I18NManager.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "engine/core/ScopedObjects.h"
#include "engine/core/Services.h"
#include "engine/resources/ResourceError.h"
#include "platform/i18n/LanguageLoader.h"

namespace Korvo::Application {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Offset of the first byte that is not part of well-formed UTF-8, or npos. A NUL counts as
// bad: it means UTF-16 or a binary file, whose keys would never match.
size_t FirstBadUtf8Byte(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0) return i;
        if (c < 0x80) {
            ++i;
            continue;
        }
        const size_t length = c >= 0xF8 ? 0 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (length == 0) return i;
        if (i + length > text.size()) return i;
        uint32_t code = c & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
        if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return i;
        i += length;
    }
    return std::string_view::npos;
}

}  // namespace

namespace {
struct Installed {
    std::unique_ptr<I18NManager> instance;
};

std::unique_ptr<I18NManager>& Shared() {
    return Engine::Services::Objects().Get<Installed>().instance;
}
}  // namespace

I18NManager& I18NManager::Instance() {
    auto& shared = Shared();
    if (!shared) {
        const Engine::Services& services = Engine::Services::Current();
        const Engine::Locale locale = services.locale ? *services.locale : Engine::Locale::FromSystem();
        if (locale.Override() && !LanguageFromOverride(*locale.Override()))
            std::cerr << "velmora: --lang '" << *locale.Override()
                      << "' names no language; using the system language\n";
        shared = std::make_unique<I18NManager>(std::string(ChooseLanguage(locale)), LanguageLoader(services));
    }
    return *shared;
}

void I18NManager::Install(std::unique_ptr<I18NManager> manager) {
    Shared() = std::move(manager);
}

I18NManager::I18NManager(std::string language_, const TextLoader& loader) : language(std::move(language_)) {
    const std::string stem = "Languages/" + language;
    std::optional<std::string> text;
    try {
        if (loader) text = loader(stem);
    } catch (const Engine::ResourceError& e) {
        // Too large to read: the same as a file that is not there.
        std::cerr << "velmora: " << e.what() << "; showing English texts\n";
        return;
    }
    if (!text) {
        std::cerr << "velmora: language file " << stem
                  << " is missing or unreadable; showing English texts\n";
        return;
    }
    if (const size_t bad = FirstBadUtf8Byte(*text); bad != std::string_view::npos) {
        std::cerr << "velmora: language file " << stem << " is not UTF-8 text (byte " << bad
                  << "); showing English texts\n";
        return;
    }
    Table table = BuildTable(*text);
    if (table.skippedLines > 0)
        std::cerr << "velmora: " << stem << ": skipped " << table.skippedLines
                  << " line(s) without exactly one '=' (first at line " << table.firstSkippedLine << ")\n";
    if (table.crLines > 0)
        std::cerr << "velmora: " << stem << ": " << table.crLines
                  << " line(s) end in a carriage return, which stays in the text\n";
    if (table.duplicateKeys > 0)
        std::cerr << "velmora: " << stem << ": " << table.duplicateKeys
                  << " repeated key(s); the first entry stands\n";
    dic = std::move(table.entries);
    if (dic.empty())
        std::cerr << "velmora: language file " << stem << " holds no texts; showing English texts\n";
}

std::string I18NManager::GetValue(const std::string& key) const {
    return Lookup(key);
}

const std::string& I18NManager::Lookup(const std::string& key) const {
    const auto it = dic.find(key);
    return it == dic.end() ? key : it->second;
}

std::string_view I18NManager::ChooseLanguage(const std::optional<Engine::LocaleId>& system) {
    if (!system) return english;
    const std::string& lang = system->language;
    const std::string& qualifier = system->region;
    if (lang == "zh") {
        // Simplified where the script or the region says so; traditional otherwise,
        // plain "zh" included.
        if (qualifier == "Hans" || qualifier == "CN" || qualifier == "SG") return chinese;
        return chineseTW;
    }
    static constexpr std::pair<std::string_view, std::string_view> byCode[] = {
        {"de", german},    {"es", spanish},  {"fr", french},   {"pt", portuguese}, {"ru", russian},
        {"uk", ukrainian}, {"ro", romanian}, {"mo", romanian}, {"tr", turkish},
    };
    for (const auto& [code, name] : byCode)
        if (lang == code) return name;
    return english;
}

std::optional<std::string_view> I18NManager::LanguageFromOverride(std::string_view value) {
    for (std::string_view name : languages)
        if (SameIgnoringCase(name, value)) return name;
    if (auto id = Engine::LocaleId::Parse(value)) return ChooseLanguage(id);
    return std::nullopt;
}

std::string_view I18NManager::ChooseLanguage(const Engine::Locale& locale) {
    if (locale.Override())
        if (auto name = LanguageFromOverride(*locale.Override())) return *name;
    return ChooseLanguage(locale.System());
}

I18NManager::Table I18NManager::BuildTable(std::string_view text) {
    Table table;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);  // a byte-order mark is not part of the first key
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.empty()) continue;
        if (line.back() == '\r') ++table.crLines;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || line.find('=', eq + 1) != std::string_view::npos) {
            if (++table.skippedLines == 1) table.firstSkippedLine = lineNumber;
            continue;
        }
        if (!table.entries.emplace(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1))).second)
            ++table.duplicateKeys;
    }
    return table;
}

}  // namespace Korvo::Application
