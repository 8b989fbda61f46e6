#pragma once
// Loops a recorder's frames on an image, oldest to newest, one frame per engine frame.
#include "engine/core/Behaviour.h"

namespace Engine {
class Image;
}

namespace Korvo {

class Capture;

class CapturePreview : public Engine::Behaviour {
public:
    Capture* capture = nullptr;
    int index = 0;  // the frame shown next

    void Reset();
    void Apply();

    void OnEnable() override;
    void Update() override;

private:
    Engine::Image* image = nullptr;
};

}  // namespace Korvo
