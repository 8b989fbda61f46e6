#pragma once
// The drag of one store section: the content follows the finger, glides on with the release's
// speed, stretches with resistance past its ends and springs back; the desktop's wheel steps it.
// Positions are the content's y, 0 at the top of the list and `limit` at its end.
#include "engine/core/Math.h"
#include "engine/core/Pointer.h"
#include "game/core/Entity.h"

namespace Engine {
class RectTransform;
}

namespace Korvo::Application {

class StoreScroll : public Entity, public Engine::PointerHandler {
public:
    static constexpr float kSlop = 24;         // canvas units a press moves before it drags
    static constexpr float kDeceleration = 4;  // the glide loses this share of its speed per second
    static constexpr float kSpring = 12;       // how fast an overstretched list returns (per second)
    static constexpr float kStopSpeed = 8;     // slower than this, the glide stops
    static constexpr float kWheelStep = 160;   // canvas units per wheel notch

    Korvo::Node* content = nullptr;
    Engine::RectTransform* viewport = nullptr;  // the masked panel the list shows through
    float limit = 0;                            // the furthest the list scrolls
    float margin = 0;                           // the list's height beyond the span of its rows' centres

    // The limit for rows whose centres span `span` units.
    void Fit(float span);

    // The gesture, in canvas units; Update feeds them from the pointer.
    void Press(Engine::Vector2 at);
    void Move(Engine::Vector2 at);
    void Release();
    void Wheel(float notches);
    // The glide and the spring back, for `dt` seconds.
    void Step(float dt);

    float Position() const;
    float Velocity() const { return velocity; }
    bool Held() const { return held; }
    // The current (or last) gesture moved the list: its release is no tap.
    bool Dragged() const { return dragged; }
    // Whether a canvas point is inside the panel.
    bool Contains(Engine::Vector2 canvas) const;
    // The drawn position of a finger `over` units past an end: it gives less the further it goes.
    float Stretch(float over) const;

    // A press between the cards lands on the panel itself.
    void OnPointerDown(const Engine::PointerEventData& e) override { Press(e.canvasPosition); }
    void Update() override;

protected:
    void OnCreate() override;

private:
    void Set(float y);
    // The tween scroll to the selected card is moving the list.
    bool Gliding() const;
    float Height() const;
    bool held = false;
    bool dragged = false;
    float pressY = 0, startPosition = 0, velocity = 0, previous = 0;
    double lastTime = -1;
};

}  // namespace Korvo::Application
