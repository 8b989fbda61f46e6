#pragma once
// UTF-8 and UTF-16, as Java strings hold text. Bytes that are not UTF-8 (and lone surrogates)
// become U+FFFD instead of reaching the other side malformed.
#include <string>
#include <string_view>

namespace Korvo::Application::Android {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace Korvo::Application::Android
