// Any bytes as the saved progress: the store opens on them, a file it cannot use is moved aside
// exactly as it was found, and the store it gives keeps what is saved into it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/store/Store.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path folder = [] {
        // In memory where there is a tmpfs: every save syncs, and a disk makes that the whole cost.
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string name = (base / "velmora-fuzz-XXXXXX").string();
        if (!::mkdtemp(name.data())) std::abort();
        return fs::path(name);
    }();
    return folder;
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = Folder();
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(dir / Engine::Store::kFileName, std::ios::binary) << bytes;

    Engine::Store::Options options;
    // VELMORA_FUZZ_LOG=1 shows what the store says, to look into an input.
    options.log = std::getenv("VELMORA_FUZZ_LOG") ? stderr : nullptr;
    {
        auto store = Engine::Store::Open(dir, options);
        // The folder is writable: whatever was there, progress is kept from here on.
        if (!store || !store->IsPersistent()) std::abort();
        store->GetInt("level", 1);
        store->GetString("name", "");
        if (!store->SetInt("fuzz.check", 7) || !store->Save()) std::abort();
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".broken-") != std::string::npos && name.find("-wal") == std::string::npos &&
            Contents(entry.path()) != bytes)
            std::abort();
    }
    auto again = Engine::Store::Open(dir, options);
    if (!again || again->GetInt("fuzz.check", 0) != 7) std::abort();
    return 0;
}
