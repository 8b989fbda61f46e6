// A language file the game cannot use: one line on stderr naming it, and the English texts
// (the keys) shown instead of a mix of garbled and missing ones. (A missing file and malformed
// lines: I18NManagerTest.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"
#include "platform/i18n/I18NManager.h"
#include "tests/engine/store/TempDir.h"

namespace {

using Korvo::Application::I18NManager;

struct Case {
    const char* what;
    std::string text;
    std::string said;  // empty: the file is used, silently
};

// The file written into a real data folder and read through the resources, as the game does.
struct Loaded {
    std::string said;
    std::string next;
    std::size_t entries = 0;
};

Loaded Load(const std::string& text, std::uintmax_t size = 0) {
    TempDir data;
    std::filesystem::create_directories(data.path / "Languages");
    const auto file = data.path / "Languages" / "French.txt";
    std::ofstream(file, std::ios::binary) << text;
    if (size) std::filesystem::resize_file(file, size);  // sparse: costs nothing
    const Engine::Resources resources(data.path);
    testing::internal::CaptureStderr();
    const I18NManager i18n("French", [&](const std::string& stem) { return resources.LoadText(stem); });
    return {testing::internal::GetCapturedStderr(), i18n.GetValue("NEXT"), i18n.Entries().size()};
}

TEST(BadLanguage, AFileThatCannotBeUsedIsSaidAndEnglishIsShown) {
    const std::string notUtf8 = "velmora: language file Languages/French is not UTF-8 text (byte ";
    const std::string none =
        "velmora: language file Languages/French holds no texts; showing English texts\n";
    const Case cases[] = {
        {"sound", "NEXT=SUIVANT\nLEVELS=NIVEAUX\n", ""},
        {"every width of UTF-8", "NEXT=SUIVANT \xc3\xa9 \xe5\xa5\xbd \xf0\x9f\x8e\xb1\n", ""},
        {"empty", "", none},
        {"only a byte-order mark", "\xEF\xBB\xBF", none},
        {"only blank lines", "\n\n\n", none},
        {"no line with one '='", "NEXT SUIVANT\nA=B=C\n",
         "velmora: Languages/French: skipped 2 line(s) without exactly one '=' (first at line 1)\n" + none},
        {"UTF-16 with its mark", std::string("\xFF\xFEN\0E\0=\0S\0", 10),
         notUtf8 + "0); showing English texts\n"},
        {"UTF-16 without a mark", std::string("N\0E\0X\0T\0=\0", 10),
         notUtf8 + "1); showing English texts\n"},
        {"Latin-1", "NEXT=SUIVANT\nPLAY=JOU\xC9\n", notUtf8 + "21); showing English texts\n"},
        {"overlong slash", "NEXT=\xC0\xAF\n", notUtf8 + "5); showing English texts\n"},
        {"a surrogate", "NEXT=\xED\xA0\x80\n", notUtf8 + "5); showing English texts\n"},
        {"past U+10FFFF", "NEXT=\xF4\x90\x80\x80\n", notUtf8 + "5); showing English texts\n"},
        {"cut off in a character", "NEXT=SUIVANT\xE2\x82", notUtf8 + "12); showing English texts\n"},
        {"random bytes", std::string("NEXT=\x9b\x00\x13\xfe", 9), notUtf8 + "5); showing English texts\n"},
    };
    for (const Case& c : cases) {
        const Loaded got = Load(c.text);
        EXPECT_EQ(got.said, c.said) << c.what;
        if (c.said.empty()) {
            EXPECT_NE(got.next, "NEXT") << c.what;
        } else {
            EXPECT_EQ(got.next, "NEXT") << c.what << ": English, not a garbled text";
            EXPECT_EQ(got.entries, 0u) << c.what;
        }
    }
}

TEST(BadLanguage, AFileTooLargeToReadIsSaidAndEnglishIsShown) {
    const Loaded got = Load("NEXT=SUIVANT\n", Engine::Resources::kMaxTextBytes + 1);
    EXPECT_NE(got.said.find("French.txt: too large"), std::string::npos) << got.said;
    EXPECT_NE(got.said.find("; showing English texts\n"), std::string::npos) << got.said;
    EXPECT_EQ(got.next, "NEXT");
}

}  // namespace
