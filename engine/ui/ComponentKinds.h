#pragma once
// Which UI roles a component plays, remembered per dynamic type: the walks over the canvases
// ask this of every component every frame, and a dynamic_cast each time costs more than the
// drawing itself.
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace Engine::UI {

enum ComponentKind : uint8_t {
    kKindNone = 0,
    kKindCanvasGroup = 1,
    kKindMask = 2,
    kKindImage = 4,
    kKindText = 8,
    kKindGraphic = 16,
};

class ComponentKinds {
public:
    ComponentKinds() { types.reserve(64); }
    // Only a type not seen before allocates.
    uint8_t Of(const Component& c);

private:
    std::vector<std::pair<const std::type_info*, uint8_t>> types;
};

}  // namespace Engine::UI
