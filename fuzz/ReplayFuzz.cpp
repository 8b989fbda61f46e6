// A replay file of any bytes: parsed into a file or refused with a reason naming the line, and a
// parsed file written out again reads back to the very same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const App::ReplayFile::Parsed parsed = App::ReplayFile::Parse(bytes);
    if (!parsed.file) {
        if (parsed.error.empty()) std::abort();
        return 0;
    }
    const std::string text = parsed.file->Text();
    const App::ReplayFile::Parsed again = App::ReplayFile::Parse(text);
    if (!again.file || again.file->Text() != text) std::abort();
    return 0;
}
