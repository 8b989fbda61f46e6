// Every translation must draw with the fonts the game ships: DejaVu Sans (regular and bold),
// and WenQuanYi Micro Hei for the Chinese files.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

#include "platform/i18n/I18NManager.h"
#include "tests/platform/i18n/LanguageFiles.h"

namespace {

using Korvo::Application::I18NManager;

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class Fonts : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
        for (auto [path, face] :
             {std::pair{kDejaVu, &dejaVu}, {kDejaVuBold, &dejaVuBold}, {kMicroHei, &microHei}})
            ASSERT_EQ(FT_New_Face(library, path, 0, face), 0)
                << path << " missing (fonts-dejavu-core, fonts-wqy-microhei)";
    }
    static void TearDownTestSuite() {
        for (FT_Face face : {dejaVu, dejaVuBold, microHei})
            if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
        dejaVu = dejaVuBold = microHei = nullptr;
        library = nullptr;
    }

    static bool Has(FT_Face face, char32_t cp) { return face != nullptr && FT_Get_Char_Index(face, cp) != 0; }

    static bool Drawable(char32_t cp, bool chinese) {
        if (cp == U' ' || cp == 0xA0) return true;  // spaces need no outline, but DejaVu has them anyway
        return (Has(dejaVu, cp) && Has(dejaVuBold, cp)) || (chinese && Has(microHei, cp));
    }

    static inline FT_Library library = nullptr;
    static inline FT_Face dejaVu = nullptr;
    static inline FT_Face dejaVuBold = nullptr;
    static inline FT_Face microHei = nullptr;
};

TEST_F(Fonts, CoverEveryCharacterOfEveryLanguage) {
    for (std::string_view language : I18NManager::languages) {
        const auto text = LanguageFiles::Read(std::string(language));
        ASSERT_TRUE(text) << language;
        const bool chinese = language == I18NManager::chinese || language == I18NManager::chineseTW;
        for (const auto& [key, value] : I18NManager::BuildTable(*text).entries) {
            const auto points = LanguageFiles::DecodeUtf8(key + value);
            ASSERT_TRUE(points) << language << ": invalid UTF-8 in " << key;
            for (char32_t cp : *points) {
                std::ostringstream code;
                code << "U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0')
                     << static_cast<unsigned>(cp);
                EXPECT_TRUE(Drawable(cp, chinese))
                    << language << ": " << code.str() << " in " << key << "=" << value;
            }
        }
    }
}

TEST_F(Fonts, CheckCanFail) {
    // A CJK ideograph is not in DejaVu, and a Cyrillic letter is in both.
    EXPECT_FALSE(Drawable(U'中', false));
    EXPECT_TRUE(Drawable(U'中', true));
    EXPECT_TRUE(Drawable(U'Ж', false));
    EXPECT_FALSE(Drawable(U'\u0E01', true));  // a Thai letter is in neither
}

}  // namespace
