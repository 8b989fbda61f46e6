#include "engine/ui/ComponentKinds.h"

#include "engine/core/UI.h"

namespace Engine::UI {

uint8_t ComponentKinds::Of(const Component& c) {
    const std::type_info* type = &typeid(c);
    for (const auto& [t, kind] : types)
        if (t == type) return kind;
    uint8_t kind = kKindNone;
    if (dynamic_cast<const CanvasGroup*>(&c)) kind |= kKindCanvasGroup;
    if (dynamic_cast<const Mask*>(&c)) kind |= kKindMask;
    if (dynamic_cast<const Image*>(&c)) kind |= kKindImage;
    if (dynamic_cast<const UIText*>(&c)) kind |= kKindText;
    if (dynamic_cast<const Graphic*>(&c)) kind |= kKindGraphic;
    types.emplace_back(type, kind);
    return kind;
}

}  // namespace Engine::UI
