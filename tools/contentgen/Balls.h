#pragma once
// The balls' skins and their round interface icons.

#include "tools/contentgen/Output.h"

#include <vector>

namespace Contentgen {

// The ball item numbers that have a skin.
std::vector<int> BallIndexes();

// Equirectangular skin (2:1): u = longitude, v = 0 at the north pole (+Y), for a UV sphere.
Canvas BallTexture(int index);

// The skin shaded on a sphere with a soft shadow, for flat interface use.
Canvas BallIcon(const Canvas& skin, int size);

// "Balls/<n>" skins and "UI/ball_<n>" icons.
void WriteBalls(Output& out);

}  // namespace Contentgen
