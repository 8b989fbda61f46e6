#pragma once
// A label with a template whose placeholders are "^" followed by a digit from 1 to 9.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/node/Node.h"

namespace Korvo::Entities {

class Text : public Node {
public:
    // Stores the template and shows it as is.
    void SetText(std::string_view value);
    // Shows the template with ^1..^n replaced by the values, in ascending order.
    void SetData(std::span<const std::string> values);
    void SetData(std::span<const int32_t> values);
    void SetData(std::initializer_list<std::string_view> values);
    void SetData(std::initializer_list<int32_t> values);
    // Shows the value as is; the template stays.
    void SetValue(std::string_view value);
    void SetValue(int32_t value);
    // On: what is shown shrinks to fit the text's box, from its font size down to `minSize`,
    // keeping words whole where a size allows; for labels whose translations run long.
    void SetBestFit(bool on, int minSize = 10);

    std::string parameter;

private:
    template <class Range, class Format>
    void Fill(const Range& values, Format&& format);
    std::string buffer;  // reused, so a text that changes every frame allocates nothing
    std::string scratch;
};

}  // namespace Korvo::Entities
