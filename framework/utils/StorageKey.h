#pragma once
// A store key pieced together in place ("missions.12.state"), so a record saved as many keys
// costs no allocation per key.
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace Korvo {

class StorageKey {
public:
    StorageKey& operator<<(std::string_view part) {
        if (part.size() > kCapacity - length) throw std::length_error("store key too long");
        std::memcpy(text + length, part.data(), part.size());
        length += part.size();
        return *this;
    }
    StorageKey& operator<<(int n) {
        const auto end = std::to_chars(text + length, text + kCapacity, n);
        if (end.ec != std::errc()) throw std::length_error("store key too long");
        length = size_t(end.ptr - text);
        return *this;
    }
    operator std::string_view() const { return {text, length}; }

private:
    static constexpr size_t kCapacity = 120;
    char text[kCapacity];
    size_t length = 0;
};

}  // namespace Korvo
