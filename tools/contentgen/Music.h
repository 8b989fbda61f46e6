#pragma once
// The four background music loops, synthesised note by note.

#include "tools/contentgen/Output.h"

namespace Contentgen {

// The four background music loops "bgm/bj0" .. "bgm/bj3" (stereo, 44.1 kHz, seamless).
void WriteMusic(Output& out);

}  // namespace Contentgen
