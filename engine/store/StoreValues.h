#pragma once
// The store's in-memory tables: current values and the writes not yet saved.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace Engine::StoreDetail {

using Value = std::variant<int32_t, float, std::string>;

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

template <class T>
using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

using ValueMap = KeyMap<Value>;
// A pending write: a value to store, or nullopt to delete the key.
using PendingMap = KeyMap<std::optional<Value>>;

// Sets a value in place: a string keeps its buffer when the new text fits.
inline void Assign(Value& slot, int32_t v) {
    slot.emplace<int32_t>(v);
}
inline void Assign(Value& slot, float v) {
    slot.emplace<float>(v);
}
inline void Assign(Value& slot, std::string_view v) {
    if (auto* s = std::get_if<std::string>(&slot))
        s->assign(v);
    else
        slot.emplace<std::string>(v);
}

}  // namespace Engine::StoreDetail
