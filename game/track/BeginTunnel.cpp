#include "game/track/BeginTunnel.h"

#include "engine/core/Rendering.h"

namespace Korvo::Application {

void BeginTunnel::OnCreate() {
    Element::OnCreate();
    AttachToTrack();
    UpdateTexture();
}

void BeginTunnel::UpdateTexture() {
    auto texture = PlateTexture("", ColorIndex() + 2002);
    SetTexture(meshRender, texture);
    SetTexture(topRender, texture);
    SetTexture(roadRender, texture);
}

}  // namespace Korvo::Application
