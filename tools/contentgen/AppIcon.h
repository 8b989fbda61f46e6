#pragma once
// The application's icon, drawn at every size a desktop asks for.

#include "tools/contentgen/Output.h"

#include <string>

namespace Contentgen {

// The application's icon: the first ball rolling down a plate on a rounded night tile.
Canvas AppIcon(int size);

// "hicolor/<n>x<n>/apps/<name>" at every size desktops look for, 16 to 512.
void WriteAppIcons(Output& out, const std::string& name);

}  // namespace Contentgen
