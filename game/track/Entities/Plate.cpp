#include "game/track/Entities/Plate.h"

#include "engine/physics/Collider.h"
#include "game/track/Boost.h"
#include "game/track/Trampoline.h"

namespace Korvo::Application::Entities {

void Plate::OnCreate() {
    Element::OnCreate();
    AttachToTrack();
    // A reused plate starts bare; the generator adds what this one carries.
    if (trampoline) trampoline->Destroy(true);
    if (boost) boost->Destroy(true);
    UpdateTexture();
}

void Plate::UpdateTexture() {
    SetTexture(components.meshRenderer, PlateTexture("", ColorIndex() + 2002));
}

void Plate::EnableColliders(int count) {
    const float length = kColliderLength * float(count);
    if (collider1) {
        collider1->SetEnabled(true);
        collider1->center = {0, -0.8f, (length + kBackBevel) / 2};
        collider1->size = {6, 2, length - kBackBevel};
    }
    if (back) back->SetEnabled(true);
    if (collider2) {
        collider2->SetEnabled(true);
        collider2->center = {0, 0, length / 2};
        collider2->size = {6, 2, length};
    }
}

void Plate::DisableColliders() {
    if (collider1) collider1->SetEnabled(false);
    if (back) back->SetEnabled(false);
    if (collider2) collider2->SetEnabled(false);
}

}  // namespace Korvo::Application::Entities
