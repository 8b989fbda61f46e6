#include "game/track/Decoration.h"

#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "framework/utils/Math.h"

namespace Korvo::Application {

void Decoration::OnCreate() {
    Element::OnCreate();
    AttachToTrack();
    float h = 0.02f;
    if (Math::Probably(30)) h = Math::Random(0.05, 0.07);
    float r = Math::Random(-0.01f, h);
    if (element) {
        element->GetGameObject().SetActive(true);
        element->GetTransform().SetLocalPosition({0, 400 * r, 0});
    }
    UpdateTexture();
}

void Decoration::UpdateTexture() {
    int c = ColorIndex();
    // The fifth scheme's scenery keeps its model's own texture.
    if (c >= 0 && c <= 3) SetTexture(meshRender, PlateTexture("", c + 4001));
}

}  // namespace Korvo::Application
