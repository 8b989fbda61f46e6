#pragma once
// Internal: sequence and tween ids kept without heap: the first kCapacity characters plus the full
// length and a hash, so long ids that share a prefix still compare unequal.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Engine::Tween::Detail {

class FixedId {
public:
    static constexpr std::size_t kCapacity = 47;

    void Set(std::string_view id) {
        length = static_cast<uint32_t>(id.size());
        hash = Hash(id);
        stored = static_cast<uint8_t>(id.size() < kCapacity ? id.size() : kCapacity);
        std::memcpy(chars, id.data(), stored);
    }
    void Clear() { length = 0, hash = 0, stored = 0; }
    bool Empty() const { return length == 0; }
    // The stored characters (all of them unless the id was longer than kCapacity).
    std::string_view View() const { return {chars, stored}; }
    bool Matches(std::string_view id) const {
        if (id.size() != length || Hash(id) != hash) return false;
        return id.substr(0, stored) == View();
    }

private:
    static uint64_t Hash(std::string_view s) {  // FNV-1a
        uint64_t h = 14695981039346656037ull;
        for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return h;
    }
    uint64_t hash = 0;
    uint32_t length = 0;
    uint8_t stored = 0;
    char chars[kCapacity] = {};
};

}  // namespace Engine::Tween::Detail
