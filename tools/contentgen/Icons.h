#pragma once
// The interface icons as flat vector shapes, one per name.

#include "tools/contentgen/Shape.h"

#include <string>
#include <vector>

namespace Contentgen {

struct Icon {
    std::string name;
    Shape shape;  // in a 100 x 100 design box, y down
};

// Every interface icon, drawn as one flat shape so it can be tinted.
std::vector<Icon> Icons();
// One icon by name (the empty shape when unknown).
Shape IconShape(const std::string& name);

}  // namespace Contentgen
