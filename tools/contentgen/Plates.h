#pragma once
// The world's textures: plates, disks, scenery and day cards per colour scheme.

#include "tools/contentgen/Output.h"

namespace Contentgen {

// World textures under "Plates/": plates, disks, scenery per colour scheme, day cards.
void WritePlates(Output& out);

// The plate texture of scheme c (0..4), also used by the plate previews.
Canvas PlateTexture(int scheme);

}  // namespace Contentgen
