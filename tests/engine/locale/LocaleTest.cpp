#include "engine/locale/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <string>

namespace {

using Engine::Locale;
using Engine::LocaleId;

struct ParseCase {
    const char* text;
    std::optional<LocaleId> expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class LocaleParse : public testing::TestWithParam<ParseCase> {};

TEST_P(LocaleParse, GivesLanguageAndScriptOrRegion) {
    EXPECT_EQ(LocaleId::Parse(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LocaleParse,
    testing::Values(
        ParseCase{"pt_BR.UTF-8", LocaleId{"pt", "BR"}}, ParseCase{"zh_TW", LocaleId{"zh", "TW"}},
        ParseCase{"zh_Hans_CN", LocaleId{"zh", "Hans"}}, ParseCase{"zh-hant-tw", LocaleId{"zh", "Hant"}},
        ParseCase{"de", LocaleId{"de", ""}}, ParseCase{"DE_at", LocaleId{"de", "AT"}},
        ParseCase{"de_DE.UTF-8@euro", LocaleId{"de", "DE"}}, ParseCase{"sr_RS@latin", LocaleId{"sr", "RS"}},
        ParseCase{"es_419", LocaleId{"es", "419"}}, ParseCase{"fil_PH", LocaleId{"fil", "PH"}},
        ParseCase{"C", std::nullopt}, ParseCase{"C.UTF-8", std::nullopt}, ParseCase{"POSIX", std::nullopt},
        ParseCase{"", std::nullopt}, ParseCase{"x", std::nullopt}, ParseCase{"english", std::nullopt},
        ParseCase{"1a_BR", std::nullopt}));

struct EnvCase {
    std::map<std::string, std::string> env;
    std::optional<LocaleId> expected;
};

void PrintTo(const EnvCase& c, std::ostream* os) {
    for (const auto& [name, value] : c.env) *os << name << "=" << value << " ";
}

class LocaleEnvironment : public testing::TestWithParam<EnvCase> {};

TEST_P(LocaleEnvironment, FollowsPosixPrecedence) {
    const auto& env = GetParam().env;
    const Locale::Getenv getenv = [&env](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(Locale::FromEnvironment(getenv), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LocaleEnvironment,
    testing::Values(EnvCase{{{"LANG", "pt_BR.UTF-8"}}, LocaleId{"pt", "BR"}},
                    EnvCase{{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, LocaleId{"fr", "FR"}},
                    EnvCase{{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "tr_TR"}},
                            LocaleId{"tr", "TR"}},
                    EnvCase{{{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}}, LocaleId{"ru", "RU"}},
                    EnvCase{{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "uk:en"}}, LocaleId{"uk", ""}},
                    EnvCase{{{"LANG", "C"}, {"LANGUAGE", "uk:en"}}, std::nullopt},
                    EnvCase{{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, std::nullopt},
                    EnvCase{{}, std::nullopt}));

TEST(Locale, PreferredLocalesComeBeforeTheEnvironment) {
    const Locale::Getenv lang = [](const char* name) -> const char* {
        return std::string(name) == "LANG" ? "ro_RO.UTF-8" : nullptr;
    };
    EXPECT_EQ(Locale({{"es", "MX"}, {"en", "US"}}, lang).System(), (LocaleId{"es", "MX"}));
    EXPECT_EQ(Locale({}, lang).System(), (LocaleId{"ro", "RO"}));
    EXPECT_EQ(Locale({}, nullptr).System(), std::nullopt);
}

TEST(Locale, KeepsTheOverrideAsGiven) {
    Locale locale({}, nullptr, "German");
    EXPECT_EQ(locale.Override(), "German");
    locale.SetOverride(std::nullopt);
    EXPECT_FALSE(locale.Override().has_value());
}

TEST(Locale, SdlReadsTheLocaleWithoutAnyInit) {
    // No SDL_Init at all: the query must still answer from the environment.
    ::setenv("LANG", "pt_BR.UTF-8", 1);
    ::unsetenv("LANGUAGE");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    const auto preferred = Locale::QuerySdl();
    ASSERT_FALSE(preferred.empty());
    EXPECT_EQ(preferred.front(), (LocaleId{"pt", "BR"}));
    EXPECT_EQ(Locale::FromSystem().System(), (LocaleId{"pt", "BR"}));
}

}  // namespace
