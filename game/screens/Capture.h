#pragma once
// The replay recorder on a camera: while recording, each frame the camera draws once more into
// the front of a ring of render targets, and the ring turns so that position 1 holds the newest
// frame. Every target is made up front; recording allocates nothing.
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/RenderTexture.h"

namespace Engine {
class Camera;
}

namespace Korvo {

class Capture : public Engine::Behaviour {
public:
    static constexpr float kFieldOfView = 45;

    bool state = false;
    int count = 0;  // frames drawn since the last reset, at most `size`
    int size = 0;   // frames * time
    std::vector<std::shared_ptr<Engine::RenderTexture>> textures;
    int frames = 30;
    int time = 2;
    int width = 256;
    int height = 256;

    void SetState(bool recording);
    // The number of frames the player loops: count - 1.
    int GetCount() const { return count - 1; }
    int GetFrames() const { return frames; }
    const std::shared_ptr<Engine::RenderTexture>& GetTexture(int i) const { return textures[size_t(i)]; }
    // The i-th target as a sprite, for images.
    const std::shared_ptr<Engine::Sprite>& GetSprite(int i) const { return sprites[size_t(i)]; }
    void Reset() { count = 0; }

    void Awake() override;
    void LateUpdate() override;

protected:
    virtual void OnStart() { Reset(); }
    virtual void OnFinish() {}

private:
    void Allocate();
    Engine::Camera* camera = nullptr;
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;  // one per target, turned with them
};

}  // namespace Korvo
