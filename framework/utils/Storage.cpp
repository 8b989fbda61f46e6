#include "framework/utils/Storage.h"

#include <cstdint>
#include <stdexcept>

#include "engine/store/Store.h"
#include "framework/utils/ServiceAccess.h"
#include "framework/utils/Trace.h"

namespace Korvo {

namespace {
Engine::Store& Store() {
    return Detail::Require(Engine::Services::Current().store, "store");
}

// Counters wrap like the 32-bit integers they are instead of overflowing.
int Wrap(int64_t value) {
    return static_cast<int>(static_cast<uint32_t>(value));
}
}  // namespace

int Storage::GetInt(std::string_view key, int value) {
    return Store().GetInt(key, value);
}

void Storage::SetInt(std::string_view key, int value) {
    if (!Store().SetInt(key, value)) throw std::runtime_error("Could not store preference value");
    Trace::Write("store", {{"key", key}, {"value", value}});
}

std::string Storage::GetString(std::string_view key, std::string_view value) {
    return Store().GetString(key, value);
}

bool Storage::GetBool(std::string_view key) {
    return GetInt(key, 0) == 1;
}

void Storage::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

void Storage::IncreaseInt(std::string_view key, int value) {
    SetInt(key, Wrap(int64_t(GetInt(key, 0)) + value));
}

void Storage::DecreaseInt(std::string_view key, int value) {
    SetInt(key, Wrap(int64_t(GetInt(key, 0)) - value));
}

void Storage::Save() {
    Store().Save();
}

void Storage::Clear() {
    Store().Clear();
}

}  // namespace Korvo
