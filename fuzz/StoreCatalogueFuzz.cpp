// The store catalogue's reader on any text: a document is either taken, keeping every rule the
// store screen relies on, or refused with a ResourceError; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/resources/ResourceError.h"
#include "game/store/ConStore.h"

using Korvo::Application::ConStore;
using Korvo::Application::Item;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ConStore::Structure s;
    try {
        s = ConStore::Parse(text, "structure.store");
    } catch (const Engine::ResourceError&) {
        return 0;
    }
    // A taken document passes its own check again and has a first item everywhere the screen reads one.
    if (!ConStore::Check(s).empty()) std::abort();
    for (ConStore::Categories& type : s.GetTypes())
        for (size_t c = 1; c < type.size(); ++c)
            if (type[c]->empty()) std::abort();
    if (s.plates.currency.empty()) std::abort();
    return 0;
}
