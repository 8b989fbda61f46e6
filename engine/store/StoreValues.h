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

template <class T>
void Put(KeyMap<T>& map, std::string_view key, T value) {
    if (auto found = map.find(key); found != map.end()) {
        found->second = std::move(value);
    } else {
        map.emplace(std::string(key), std::move(value));
    }
}

}  // namespace Engine::StoreDetail
