#pragma once
// The shipped language files as the tests read them, straight from the source tree.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace LanguageFiles {

// <source>/data/Languages/<name>.txt; none when it cannot be read.
std::optional<std::string> Read(const std::string& name);

// The code points of a UTF-8 text; none when it is not valid UTF-8.
std::optional<std::vector<char32_t>> DecodeUtf8(const std::string& text);

// The numbered placeholders in a text: "{0}".."{9}" and "^1".."^9", in order of appearance.
std::vector<std::string> Placeholders(const std::string& text);

}  // namespace LanguageFiles
