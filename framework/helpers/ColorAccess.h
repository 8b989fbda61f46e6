#pragma once
// Reads and writes the colour of whichever colour-bearing component it is given.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Korvo::Detail {

// Null when the component carries no colour.
Engine::Color* ColorOf(Engine::Component* component);
// Canvas groups carry only an alpha.
float* AlphaOf(Engine::Component* component);

}  // namespace Korvo::Detail
