#pragma once
// The four background music loops, synthesised note by note.

#include "tools/contentgen/Output.h"

namespace Contentgen {

// The background music, Ogg Vorbis (stereo, 44.1 kHz): the four level tracks "bgm/bj0" ..
// "bgm/bj3" and the menu's "bgm/menu". Each is an intro heard once and a body of more than
// 90 s that loops without a seam from the sample frame in its "LOOPSTART" comment.
void WriteMusic(Output& out);

}  // namespace Contentgen
