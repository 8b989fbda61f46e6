#include "platform/i18n/I18NManager.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "engine/core/Services.h"
#include "engine/resources/Resources.h"

namespace {

using Engine::LocaleId;
using Korvo::Application::I18NManager;

struct ChoiceCase {
    std::optional<LocaleId> system;
    std::string_view expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << (c.system ? c.system->language + "_" + c.system->region : std::string("none"));
}

class LanguageChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, PicksTheResource) {
    EXPECT_EQ(I18NManager::ChooseLanguage(GetParam().system), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LanguageChoice,
    testing::Values(
        ChoiceCase{LocaleId{"pt", "BR"}, "Portuguese"}, ChoiceCase{LocaleId{"pt", "PT"}, "Portuguese"},
        ChoiceCase{LocaleId{"it", "IT"}, "English"}, ChoiceCase{LocaleId{"en", "GB"}, "English"},
        ChoiceCase{LocaleId{"ja", "JP"}, "English"}, ChoiceCase{std::nullopt, "English"},
        ChoiceCase{LocaleId{"zh", "CN"}, "Chinese"}, ChoiceCase{LocaleId{"zh", "SG"}, "Chinese"},
        ChoiceCase{LocaleId{"zh", "Hans"}, "Chinese"}, ChoiceCase{LocaleId{"zh", "TW"}, "ChineseZh"},
        ChoiceCase{LocaleId{"zh", "HK"}, "ChineseZh"}, ChoiceCase{LocaleId{"zh", "MO"}, "ChineseZh"},
        ChoiceCase{LocaleId{"zh", "Hant"}, "ChineseZh"}, ChoiceCase{LocaleId{"zh", ""}, "ChineseZh"},
        ChoiceCase{LocaleId{"de", "AT"}, "German"}, ChoiceCase{LocaleId{"es", "419"}, "Spanish"},
        ChoiceCase{LocaleId{"fr", "CA"}, "French"}, ChoiceCase{LocaleId{"ru", ""}, "Russian"},
        ChoiceCase{LocaleId{"uk", "UA"}, "Ukrainian"}, ChoiceCase{LocaleId{"ro", "MD"}, "Romanian"},
        ChoiceCase{LocaleId{"tr", "TR"}, "Turkish"}));

TEST(LanguageOverride, TakesResourceNamesAndLocaleCodes) {
    const std::map<std::string, std::optional<std::string_view>> cases = {
        {"German", "German"},      {"german", "German"},   {"CHINESEZH", "ChineseZh"}, {"de", "German"},
        {"pt_BR", "Portuguese"},   {"zh-Hans", "Chinese"}, {"zh", "ChineseZh"},        {"it", "English"},
        {"Klingon", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(I18NManager::LanguageFromOverride(value), expected) << value;

    EXPECT_EQ(I18NManager::ChooseLanguage(Engine::Locale({{"fr", "FR"}}, nullptr, "Turkish")), "Turkish");
    EXPECT_EQ(I18NManager::ChooseLanguage(Engine::Locale({{"fr", "FR"}}, nullptr, "Klingon")), "French");
    EXPECT_EQ(I18NManager::ChooseLanguage(Engine::Locale({{"fr", "FR"}}, nullptr)), "French");
}

using Entries = std::map<std::string, std::string>;

Entries Sorted(const I18NManager::Table& table) {
    return {table.entries.begin(), table.entries.end()};
}

TEST(LanguageTable, FollowsTheLineRules) {
    const struct {
        const char* text;
        Entries entries;
        int skipped;
    } cases[] = {
        {"PLAY=JOUER\nSTORE=BOUTIQUE\n", {{"PLAY", "JOUER"}, {"STORE", "BOUTIQUE"}}, 0},
        {"PLAY=JOUER", {{"PLAY", "JOUER"}}, 0},          // no final line feed
        {"NO EQUALS\nA=B=C\nOK=D\n", {{"OK", "D"}}, 2},  // 0 and 2 "=" skipped
        {"PLAY =JOUER\n", {{"PLAY ", "JOUER"}}, 0},      // the space belongs to the key
        {"PLAY= JOUER \n", {{"PLAY", " JOUER "}}, 0},    // and to the value
        {"PLAY=JOUER\r\nSTORE=BOUTIQUE\r\n", {{"PLAY", "JOUER\r"}, {"STORE", "BOUTIQUE\r"}}, 0},
        {"\n\nPLAY=JOUER\n\n", {{"PLAY", "JOUER"}}, 0},  // empty lines are no entries
        {"\xEF\xBB\xBFPLAY=JOUER\n", {{"PLAY", "JOUER"}}, 0},
        {"EMPTY=\n=NOKEY\n", {{"EMPTY", ""}, {"", "NOKEY"}}, 0},
        {"", {}, 0},
    };
    for (const auto& c : cases) {
        const auto table = I18NManager::BuildTable(c.text);
        EXPECT_EQ(Sorted(table), c.entries) << c.text;
        EXPECT_EQ(table.skippedLines, c.skipped) << c.text;
    }
}

TEST(LanguageTable, CountsProblemsForTheReport) {
    const auto table = I18NManager::BuildTable("A=1\nbroken\nA=2\nB=3\r\nx=y=z\n");
    EXPECT_EQ(table.entries.at("A"), "1");
    EXPECT_EQ(table.skippedLines, 2);
    EXPECT_EQ(table.firstSkippedLine, 2);
    EXPECT_EQ(table.duplicateKeys, 1);
    EXPECT_EQ(table.crLines, 1);
}

I18NManager::TextLoader OneFile(std::string stem, std::string text) {
    return [stem = std::move(stem),
            text = std::move(text)](const std::string& asked) -> std::optional<std::string> {
        if (asked == stem) return text;
        return std::nullopt;
    };
}

TEST(I18NManager, TranslatesAndFallsBackToTheKey) {
    testing::internal::CaptureStderr();
    const I18NManager i18n("French", OneFile("Languages/French", "NEXT=SUIVANT\nRESTART =REJOUER\n"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(i18n.Language(), "French");
    EXPECT_EQ(i18n.GetValue("NEXT"), "SUIVANT");
    EXPECT_EQ(i18n.GetValue("RESTART "), "REJOUER");
    EXPECT_EQ(i18n.GetValue("RESTART"), "RESTART");  // the key without the space stays untranslated
    EXPECT_EQ(i18n.GetValue("NOT IN THE FILE"), "NOT IN THE FILE");
    EXPECT_EQ(i18n.GetValue(" "), " ");  // an unset label key
}

TEST(I18NManager, MissingFileShowsKeysAndSaysSoOnce) {
    testing::internal::CaptureStderr();
    const I18NManager missing("German", OneFile("Languages/French", "NEXT=SUIVANT\n"));
    const I18NManager noLoader("Turkish", nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing.GetValue("NEXT"), "NEXT");
    EXPECT_EQ(noLoader.GetValue("NEXT"), "NEXT");
    EXPECT_TRUE(missing.Entries().empty());
    EXPECT_EQ(err,
              "velmora: language file Languages/German is missing or unreadable; showing English texts\n"
              "velmora: language file Languages/Turkish is missing or unreadable; showing English texts\n");
}

TEST(I18NManager, MalformedLinesAreReported) {
    testing::internal::CaptureStderr();
    const I18NManager i18n("Spanish", OneFile("Languages/Spanish", "NEXT=SIGUIENTE\nA=B=C\nNEXT=OTRO\n"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(i18n.GetValue("NEXT"), "SIGUIENTE");
    EXPECT_NE(err.find("Languages/Spanish: skipped 1 line(s) without exactly one '=' (first at line 2)"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("1 repeated key(s)"), std::string::npos) << err;
}

using SharedInstance = testing::Test;

TEST_F(SharedInstance, IsBuiltOnceFromTheInstalledLocale) {
    Engine::Locale locale({{"it", "IT"}}, nullptr, "ru");
    Engine::Services services;
    services.locale = &locale;
    Engine::ServicesScope scope(services);

    testing::internal::CaptureStderr();
    I18NManager& first = I18NManager::Instance();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(first.Language(), "Russian");

    locale.SetOverride("de");  // chosen once per run: a later change is not seen
    EXPECT_EQ(&I18NManager::Instance(), &first);
    EXPECT_EQ(I18NManager::Instance().Language(), "Russian");

    Engine::ServicesScope nextRun(services);  // a fresh scope chooses again
    testing::internal::CaptureStderr();
    EXPECT_EQ(I18NManager::Instance().Language(), "German");
    testing::internal::GetCapturedStderr();
}

TEST_F(SharedInstance, LoadsTheShippedFileThroughTheResources) {
    Engine::Locale locale({{"de", "DE"}}, nullptr);
    Engine::Resources resources(VELMORA_SOURCE_DATA_DIR);
    Engine::Services services;
    services.locale = &locale;
    services.resources = &resources;
    Engine::ServicesScope scope(services);

    testing::internal::CaptureStderr();
    const I18NManager& i18n = I18NManager::Instance();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(i18n.Language(), "German");
    EXPECT_EQ(i18n.GetValue("NEXT"), "WEITER");
    EXPECT_EQ(i18n.GetValue("PLAY {0} GAMES"), "SPIELE {0} RUNDEN");
}

TEST_F(SharedInstance, ReportsAnOverrideThatNamesNoLanguage) {
    Engine::Locale locale({{"uk", "UA"}}, nullptr, "Klingon");
    Engine::Services services;
    services.locale = &locale;
    Engine::ServicesScope scope(services);

    testing::internal::CaptureStderr();
    EXPECT_EQ(I18NManager::Instance().Language(), "Ukrainian");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--lang 'Klingon' names no language"),
              std::string::npos);
}

}  // namespace
