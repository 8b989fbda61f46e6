// A language file of any bytes: the table is built, every entry is what GetValue answers for
// its key, and a key without an entry answers itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/i18n/I18NManager.h"

using Korvo::Application::I18NManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The problems the manager reports go to std::cerr; sanitizer reports do not use it.
    static std::ostringstream quiet;
    static std::streambuf* const original = std::cerr.rdbuf(quiet.rdbuf());
    (void)original;
    quiet.str("");

    const std::string text(reinterpret_cast<const char*>(data), size);
    const I18NManager manager("German", [&](const std::string&) { return std::optional<std::string>(text); });
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (manager.Entries().size() > lines) std::abort();
    for (const auto& [key, value] : manager.Entries()) {
        if (key.find('\n') != std::string::npos || value.find('\n') != std::string::npos) std::abort();
        if (manager.GetValue(key) != value) std::abort();
    }
    const std::string absent = text + "\n=";
    if (manager.GetValue(absent) != absent) std::abort();
    return 0;
}
