#include "game/screens/Capture.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"

namespace Korvo {

void Capture::Awake() {
    camera = GetGameObject().GetComponent<Engine::Camera>();
    Allocate();
}

void Capture::Allocate() {
    size = std::max(0, frames) * std::max(0, time);
    textures.clear();
    sprites.clear();
    textures.reserve(size_t(size));
    sprites.reserve(size_t(size));
    for (int i = 0; i < size; ++i) {
        auto target =
            std::make_shared<Engine::RenderTexture>(width, height, true, "capture." + std::to_string(i));
        target->sharedDepth = true;  // each frame is drawn whole; its depth is not kept
        sprites.push_back(Engine::Sprite::FromTexture(target, 1));
        textures.push_back(std::move(target));
    }
}

void Capture::SetState(bool recording) {
    state = recording;
    if (state)
        OnStart();
    else
        OnFinish();
}

void Capture::LateUpdate() {
    if (!state || !camera || size == 0) return;
    // One more picture of the camera as it is now, into the front of the ring; the camera's
    // own view stays as it was.
    float fieldOfView = camera->fieldOfView;
    camera->targetTexture = textures.front();
    camera->fieldOfView = kFieldOfView;
    camera->Render();
    camera->targetTexture = nullptr;
    camera->fieldOfView = fieldOfView;
    // The last target comes to the front: the newest frame is now at 1.
    std::rotate(textures.rbegin(), textures.rbegin() + 1, textures.rend());
    std::rotate(sprites.rbegin(), sprites.rbegin() + 1, sprites.rend());
    count = std::min(count + 1, size);
}

}  // namespace Korvo
