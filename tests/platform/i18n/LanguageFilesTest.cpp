#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/i18n/I18NManager.h"
#include "tests/platform/i18n/LanguageFiles.h"

namespace {

using Korvo::Application::I18NManager;

std::set<std::string> PlaceholderSet(const std::string& text) {
    const auto list = LanguageFiles::Placeholders(text);
    return {list.begin(), list.end()};
}

class LanguageFile : public testing::TestWithParam<std::string_view> {
protected:
    void SetUp() override {
        const auto english = LanguageFiles::Read("English");
        const auto text = LanguageFiles::Read(std::string(GetParam()));
        ASSERT_TRUE(english && text) << "cannot read the language files of " << GetParam();
        englishTable = I18NManager::BuildTable(*english);
        raw = *text;
        table = I18NManager::BuildTable(raw);
    }

    I18NManager::Table englishTable;
    I18NManager::Table table;
    std::string raw;
};

TEST_P(LanguageFile, IsWellFormed) {
    EXPECT_TRUE(LanguageFiles::DecodeUtf8(raw).has_value()) << "not valid UTF-8";
    EXPECT_FALSE(raw.starts_with("\xEF\xBB\xBF")) << "byte-order mark";
    EXPECT_EQ(raw.find('\r'), std::string::npos) << "carriage return";
    EXPECT_TRUE(raw.ends_with('\n')) << "no final line feed";
    EXPECT_EQ(raw.find("\n\n"), std::string::npos) << "empty line";
    EXPECT_EQ(table.skippedLines, 0) << "first bad line: " << table.firstSkippedLine;
    EXPECT_EQ(table.duplicateKeys, 0);
    for (const auto& [key, value] : table.entries) {
        // A stray space would make a different key, and the label would stay untranslated.
        EXPECT_FALSE(key.empty() || key.front() == ' ' || key.back() == ' ') << "[" << key << "]";
        EXPECT_FALSE(value.empty() || value.front() == ' ' || value.back() == ' ')
            << key << " -> [" << value << "]";
    }
}

TEST_P(LanguageFile, HasExactlyTheEnglishKeys) {
    std::set<std::string> keys, expected;
    for (const auto& entry : table.entries) keys.insert(entry.first);
    for (const auto& entry : englishTable.entries) expected.insert(entry.first);
    std::vector<std::string> missing, extra;
    std::set_difference(expected.begin(), expected.end(), keys.begin(), keys.end(),
                        std::back_inserter(missing));
    std::set_difference(keys.begin(), keys.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    EXPECT_TRUE(missing.empty()) << "missing: " << testing::PrintToString(missing);
    EXPECT_TRUE(extra.empty()) << "not in English: " << testing::PrintToString(extra);
}

TEST_P(LanguageFile, KeepsEveryPlaceholder) {
    for (const auto& [key, value] : table.entries) {
        std::set<std::string> wanted = PlaceholderSet(key);
        std::set<std::string> got = PlaceholderSet(value);
        // "{2}" of the mission formats is the English plural "S"; languages that do not form
        // plurals that way word the text so that it needs no suffix.
        if (wanted.contains("{2}") && !got.contains("{2}")) wanted.erase("{2}");
        EXPECT_EQ(got, wanted) << GetParam() << ": " << key << " -> " << value;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFile, testing::ValuesIn(I18NManager::languages),
                         [](const auto& param) { return std::string(param.param); });

// The coin missions' formats keep their first keys, which named the coins gems; their texts
// say coins, as the rest of the game does.
constexpr const char* kCoinMissionKeys[] = {"COLLECT {0} GEMS", "COLLECT {0} GEMS IN {1} GAME{2}",
                                            "COLLECT {0} GEMS ({1} GAME{2} LEFT)"};

bool IsCoinMissionKey(const std::string& key) {
    return std::find(std::begin(kCoinMissionKeys), std::end(kCoinMissionKeys), key) !=
           std::end(kCoinMissionKeys);
}

TEST(LanguageFiles, EnglishMapsEveryKeyToItselfButTheCoinMissionsSayCoins) {
    const auto english = LanguageFiles::Read("English");
    ASSERT_TRUE(english);
    const auto table = I18NManager::BuildTable(*english);
    EXPECT_GE(table.entries.size(), 50u);
    for (const auto& [key, value] : table.entries) {
        if (!IsCoinMissionKey(key)) {
            EXPECT_EQ(key, value);
            continue;
        }
        std::string coins = key;
        coins.replace(coins.find("GEMS"), 4, "COINS");
        EXPECT_EQ(value, coins);
    }
}

TEST(LanguageFiles, CoinMissionsUseTheWordEachLanguageHasForCoins) {
    // The word each file already uses for coins, as in its "FREE COINS", and the gems it replaced.
    struct Case {
        std::string_view language;
        const char* coins;
        const char* gems;
    } cases[] = {
        {I18NManager::english, "COINS", "GEMS"},      {I18NManager::chinese, "金币", "宝石"},
        {I18NManager::chineseTW, "金幣", "寶石"},     {I18NManager::german, "MÜNZEN", "EDELSTEIN"},
        {I18NManager::spanish, "MONEDAS", "GEMAS"},   {I18NManager::french, "PIÈCES", "GEMMES"},
        {I18NManager::portuguese, "MOEDAS", "GEMAS"}, {I18NManager::russian, "МОНЕТ", "КРИСТАЛЛ"},
        {I18NManager::ukrainian, "МОНЕТ", "КРИСТАЛ"}, {I18NManager::romanian, "MONEDE", "DIAMANTE"},
        {I18NManager::turkish, "ALTIN", "MÜCEVHER"},
    };
    EXPECT_EQ(std::size(cases), std::size(I18NManager::languages)) << "one case per shipped language";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.language);
        const auto text = LanguageFiles::Read(std::string(k.language));
        ASSERT_TRUE(text);
        const auto table = I18NManager::BuildTable(*text);
        ASSERT_TRUE(table.entries.contains("FREE COINS"));
        EXPECT_NE(table.entries.at("FREE COINS").find(k.coins), std::string::npos) << "the file's own word";
        for (const char* key : kCoinMissionKeys) {
            ASSERT_TRUE(table.entries.contains(key)) << key;
            const std::string& value = table.entries.at(key);
            EXPECT_NE(value.find(k.coins), std::string::npos) << key << " -> " << value;
            EXPECT_EQ(value.find(k.gems), std::string::npos) << key << " -> " << value;
        }
    }
}

TEST(LanguageFiles, HoldTheKeysTheCodeAsksFor) {
    const auto english = LanguageFiles::Read("English");
    ASSERT_TRUE(english);
    const auto table = I18NManager::BuildTable(*english);
    for (const char* key : {"NEXT REWARD IN",
                            "NEXT",
                            "RESTART",
                            "PLAY {0} GAMES",
                            "COLLECT {0} GEMS",
                            "COLLECT {0} GEMS IN {1} GAME{2}",
                            "COLLECT {0} GEMS ({1} GAME{2} LEFT)",
                            "GET {0} POINTS",
                            "GET {0} POINTS IN {1} GAME{2}",
                            "GET {0} POINTS ({1} GAME{2} LEFT)",
                            "JUMP {0} TIMES",
                            "JUMP {0} TIMES IN {1} GAME{2}",
                            "JUMP {0} TIMES ({1} GAME{2} LEFT)",
                            "TAKE BOOST {0} TIMES",
                            "TAKE BOOST {0} TIMES IN {1} GAME{2}",
                            "TAKE BOOST {0} TIMES ({1} GAME{2} LEFT)",
                            "SOCIAL BALLS",
                            "CURRENCY BALLS",
                            "FLAG BALLS",
                            "VIDEO BALLS",
                            "CHALLENGE BALLS"})
        EXPECT_TRUE(table.entries.contains(key)) << key;
}

TEST(LanguageFiles, PlaceholderScanFindsBothKinds) {
    EXPECT_EQ(LanguageFiles::Placeholders("GET {0} POINTS IN {1} GAME{2}"),
              (std::vector<std::string>{"{0}", "{1}", "{2}"}));
    EXPECT_EQ(LanguageFiles::Placeholders("^1/^2 ^0 ^ {x}"), (std::vector<std::string>{"^1", "^2"}));
}

TEST(LanguageFiles, Utf8DecoderRejectsBrokenText) {
    EXPECT_EQ(LanguageFiles::DecodeUtf8("Ä中"), (std::vector<char32_t>{0xC4, 0x4E2D}));
    for (const char* bad : {"\xC3", "\xC3\x28", "\xC0\xAF", "\xED\xA0\x80", "\xFF"})
        EXPECT_FALSE(LanguageFiles::DecodeUtf8(bad).has_value()) << testing::PrintToString(bad);
}

}  // namespace
