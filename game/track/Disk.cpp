#include "game/track/Disk.h"

#include "engine/core/Rendering.h"

namespace Korvo::Application {

void Disk::OnCreate() {
    Element::OnCreate();
    AttachToTrack();
    UpdateTexture();
}

void Disk::UpdateTexture() {
    static constexpr const char* kPrefixes[] = {"c", "d", "t"};
    const char* prefix = diskType >= 0 && diskType <= 2 ? kPrefixes[diskType] : nullptr;
    SetTexture(meshRender, PlateTexture(prefix, ColorIndex() + 2002));
}

}  // namespace Korvo::Application
