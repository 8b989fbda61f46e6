#pragma once
// The interface and particle sprites, and the title.

#include "tools/contentgen/Output.h"

namespace Contentgen {

// Interface sprites under "UI/" and particle sprites under "Particles/".
void WriteUi(Output& out);

// The title "VELMORA" tinted for colour scheme c; shade = the blurred shadow version.
Canvas Title(int scheme, bool shade);

}  // namespace Contentgen
