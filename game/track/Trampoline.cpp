#include "game/track/Trampoline.h"

namespace Korvo::Application {

void Trampoline::OnCreate() {
    Element::OnCreate();
    UpdateTexture();
}

void Trampoline::UpdateTexture() {
    SetTexture(components.meshRenderer, PlateTexture("", ColorIndex() + 2002));
}

}  // namespace Korvo::Application
