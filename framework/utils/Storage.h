#pragma once
// Integers, booleans and strings under string keys in the persistent store. Writers only
// buffer: callers call Save() after a group of writes.
#include <string>
#include <string_view>

namespace Korvo {

class Storage {
public:
    static int GetInt(std::string_view key, int value = 0);
    // Raises std::runtime_error "Could not store preference value" when the store refuses.
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view value = "");
    static bool GetBool(std::string_view key);
    static void SetBool(std::string_view key, bool value);
    static void IncreaseInt(std::string_view key, int value);
    static void DecreaseInt(std::string_view key, int value);
    static void Save();
    static void Clear();
};

}  // namespace Korvo
