#include "game/track/FinishPlate.h"

#include "engine/core/Rendering.h"

namespace Korvo::Application {

void FinishPlate::OnCreate() {
    Element::OnCreate();
    AttachToTrack();
    if (psGameWin) psGameWin->Stop(true, true);
    UpdateTexture();
}

void FinishPlate::OnDestroy() {
    if (psGameWin) psGameWin->Stop(true, true);
    Element::OnDestroy();
}

void FinishPlate::UpdateTexture() {
    SetTexture(components.meshRenderer, PlateTexture("", ColorIndex() + 2002));
}

void FinishPlate::HideTexture() {
    Destroy(true);
}

void FinishPlate::PlayPsWin() {
    if (psGameWin) psGameWin->Play(true);
}

}  // namespace Korvo::Application
