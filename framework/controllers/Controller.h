#pragma once
// The controller base: screen size, the pointer, the pause switch and the steering keys.
// A virtual pointer (keys, pad, autopilot) stands in for the finger while it is held.
#include "engine/core/InputEvent.h"
#include "engine/core/Math.h"
#include "framework/node/Node.h"

namespace Engine {
class Camera;
}

namespace Korvo::Controllers {

class Controller : public Node {
public:
    bool pause = false;

    // Screen size in pixels.
    virtual float GetWidth() const;
    virtual float GetHeight() const;
    // Pixels, origin at the bottom left.
    virtual Engine::Vector2 GetMousePosition() const;
    virtual bool GetMouseState() const;
    virtual Engine::Camera* GetCamera() const { return nullptr; }

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void Pause();
    virtual void Resume();
    virtual void SwitchPause();
    virtual bool IsPause() const { return pause; }

    // Sideways steering from the keyboard (left/right arrows, A/D) and a pad's left stick and
    // d-pad, in [-1, 1]; 0 when nothing is held.
    virtual float GetSteer() const;
    // True in the frame a confirm key (space, enter) went down.
    virtual bool GetConfirm() const;
    // True in the frame the key (an SDL keycode value) went down; whether any pad holds the button.
    virtual bool GetKeyDown(int key) const;
    virtual bool GetPadButton(Engine::GamepadButton button) const;

    // While held, GetMousePosition and GetMouseState answer with this pointer instead.
    void SetVirtualPointer(bool held, Engine::Vector2 position);
    bool HasVirtualPointer() const { return virtualHeld; }

private:
    bool virtualHeld = false;
    Engine::Vector2 virtualPosition;
};

}  // namespace Korvo::Controllers
