#include "game/screens/CapturePreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/UI.h"
#include "game/screens/Capture.h"

namespace Korvo {

void CapturePreview::Reset() {
    index = capture ? capture->count - 1 : 0;
}

void CapturePreview::Apply() {
    if (!capture || capture->GetCount() < 1 || index < 1 || index >= capture->size) return;
    if (!image) image = GetGameObject().GetComponent<Engine::Image>();
    if (image && image->sprite != capture->GetSprite(index)) image->sprite = capture->GetSprite(index);
    --index;
}

void CapturePreview::OnEnable() {
    Reset();
    Apply();
}

void CapturePreview::Update() {
    if (index < 1) Reset();
    Apply();
}

}  // namespace Korvo
