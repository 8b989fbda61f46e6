#pragma once
// Reads text resources straight from a folder: stem "Languages/German" is <folder>/Languages/German.txt.
#include <filesystem>

#include "platform/i18n/I18NManager.h"

namespace Korvo::Application {

I18NManager::TextLoader FileTextLoader(std::filesystem::path folder);

}  // namespace Korvo::Application
