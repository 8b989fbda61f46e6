#include "platform/android/Utf16.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace Korvo::Application::Android;

TEST(Utf16, RoundTripsEveryPlane) {
    for (const std::string& s :
         std::vector<std::string>{"", "plain", "caf\xC3\xA9", "\xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9F\x98\x80!",
                                  std::string("nul\0inside", 10), "\xF4\x8F\xBF\xBF"})
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(s)), s);
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), (std::u16string{char16_t(0xD83D), char16_t(0xDE00)}));
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    const std::map<std::string, std::string> cases = {
        {"\xFF", r},
        {"a\x80z", "a" + r + "z"},
        {"\xC0\xAF", r + r},                  // overlong "/"
        {"\xE0\x80\xAF", r + r + r},          // overlong, three bytes
        {"\xED\xA0\x80", r + r + r},          // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"\xF5\x80\x80\x80", r + r + r + r},  // no such lead byte
        {"\xE4\xB8", r + r},                  // cut short
        {"\xC3", r},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(in)), out) << testing::PrintToString(in);
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xD800), u'x'}), r + "x") << "a lone surrogate";
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDC00)}), r);
}

}  // namespace
