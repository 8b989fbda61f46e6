#pragma once
// The lucky wheel's disc: eight segments on a rotating background, a spin that lands on one of
// them at random, and sparkles drifting over it.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/core/Entity.h"

namespace Engine {
class AudioSource;
}

namespace Korvo::Application {

class DisplayWheelElement;

class DisplayWheel : public Entity {
public:
    enum Type : int32_t { NONE = 0, CURRENCY = 1, BALL = 2, PLATE = 3 };
    using Callback = std::function<void(Type type, int parameter)>;

    struct AudioSources {
        Engine::AudioSource* action = nullptr;    // a spin starts
        Engine::AudioSource* complete = nullptr;  // it lands
    };
    static constexpr int kSegments = 8;
    static constexpr double kSegmentAngle = 45;
    static constexpr double kSpinTime = 4;

    AudioSources audioSources;
    Korvo::Node* background = nullptr;  // the disc that turns and carries the segments
    // In segment order: turning the disc by -45 * i degrees brings segment i under the pointer.
    std::vector<DisplayWheelElement*> elements;

    // Spins; once landed and flashed, `callback` gets the winning segment's prize.
    virtual void OnAction(Callback callback);

    // The segment the last spin chose; -1 before any.
    int Winner() const { return winner; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Sparkle();
    int winner = -1;
};

}  // namespace Korvo::Application
