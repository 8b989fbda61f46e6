#pragma once
// --lang against the languages the game has texts for.
#include <string>

#include "engine/locale/Locale.h"

namespace App {

// When the override names no language the game has, drops it so the system language is used
// and returns what to tell the player (which language is used instead); empty otherwise.
std::string CheckLanguage(Engine::Locale& locale);

}  // namespace App
