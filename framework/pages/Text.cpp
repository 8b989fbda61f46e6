#include "framework/pages/Text.h"

#include <charconv>

namespace Korvo::Entities {

namespace {
std::string_view Decimal(int32_t v, char (&out)[16]) {
    auto r = std::to_chars(out, out + sizeof out, v);
    return {out, size_t(r.ptr - out)};
}

// Replaces every "^" + marker in `text` with `value`, using `scratch` as the work buffer.
void ReplaceAll(std::string& text, std::string_view marker, std::string_view value, std::string& scratch) {
    if (text.find(marker) == std::string::npos) return;
    scratch.clear();
    size_t from = 0;
    for (size_t at; (at = text.find(marker, from)) != std::string::npos; from = at + marker.size()) {
        scratch.append(text, from, at - from);
        scratch.append(value);
    }
    scratch.append(text, from, std::string::npos);
    text.swap(scratch);
}
}  // namespace

void Text::SetText(std::string_view value) {
    parameter.assign(value);
    SetValue(parameter);
}

template <class Range, class Format>
void Text::Fill(const Range& values, Format&& format) {
    buffer.assign(parameter);
    int i = 1;
    for (const auto& v : values) {
        if (i > 9) break;
        const char marker[2] = {'^', char('0' + i)};
        char digits[16];
        ReplaceAll(buffer, std::string_view(marker, 2), format(v, digits), scratch);
        ++i;
    }
    if (components.text) components.text->text.assign(buffer);
}

void Text::SetData(std::span<const std::string> values) {
    Fill(values, [](const std::string& v, char(&)[16]) { return std::string_view(v); });
}

void Text::SetData(std::span<const int32_t> values) {
    Fill(values, [](int32_t v, char(&d)[16]) { return Decimal(v, d); });
}

void Text::SetData(std::initializer_list<std::string_view> values) {
    Fill(values, [](std::string_view v, char(&)[16]) { return v; });
}

void Text::SetData(std::initializer_list<int32_t> values) {
    Fill(values, [](int32_t v, char(&d)[16]) { return Decimal(v, d); });
}

void Text::SetValue(std::string_view value) {
    if (components.text) components.text->text.assign(value);
}

void Text::SetBestFit(bool on, int minSize) {
    if (!components.text) return;
    components.text->bestFit = on;
    components.text->minSize = minSize;
}

void Text::SetValue(int32_t value) {
    char digits[16];
    SetValue(Decimal(value, digits));
}

}  // namespace Korvo::Entities
