#pragma once
// How the shared localisation table reads its language file from the running game's services.
#include "engine/core/Services.h"
#include "platform/i18n/I18NManager.h"

namespace Korvo::Application {

// Reads text resources from the data folder (VELMORA_DATA_DIR, else ./data).
I18NManager::TextLoader LanguageLoader(const Engine::Services& services);

}  // namespace Korvo::Application
