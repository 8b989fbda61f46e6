#include "platform/i18n/LanguageLoader.h"

#include <cstdlib>

#include "platform/i18n/FileTextLoader.h"

namespace Korvo::Application {

I18NManager::TextLoader LanguageLoader(const Engine::Services& services) {
    (void)services;
    const char* dataDir = std::getenv("VELMORA_DATA_DIR");
    return FileTextLoader(dataDir != nullptr && *dataDir != '\0' ? dataDir : "data");
}

}  // namespace Korvo::Application
