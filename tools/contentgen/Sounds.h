#pragma once
// The sound effects, synthesised.

#include "tools/contentgen/Output.h"

namespace Contentgen {

// Sound effects under "Sounds/".
void WriteSounds(Output& out);

}  // namespace Contentgen
