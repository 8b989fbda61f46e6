#pragma once
// How the shared localisation table reads its language file from the running game's services.
#include "engine/core/Services.h"
#include "platform/i18n/I18NManager.h"

namespace Korvo::Application {

// Reads through the installed resources; with none installed, through the data folder the game
// would find on its own (--data-dir aside). Null when there is no data folder at all.
I18NManager::TextLoader LanguageLoader(const Engine::Services& services);

}  // namespace Korvo::Application
