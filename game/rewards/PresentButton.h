#pragma once
// The timed present: a button counting down to the next free gift on a cycle of waits (5, 15,
// 30, 60, 15, 45, 60 minutes, then from 15 again) and, once ready, calling for attention (the
// vibration and sounds only on the finish screen). Opening it starts the next wait and shows
// the present popup.
#include <array>
#include <cstdint>
#include <string_view>

#include "framework/pages/Button.h"

namespace Engine {
class AudioSource;
}

namespace Korvo::Entities {
class Text;
}

namespace Korvo::Application {
class Controller;
}

namespace Korvo::Application::Entities {

class PresentButton : public Korvo::Entities::Button {
public:
    enum State : int32_t { NONE = 0, NORMAL = 1, ACTIVE = 2 };
    struct Audio {
        Engine::AudioSource* active1 = nullptr;
        Engine::AudioSource* active2 = nullptr;
        Engine::AudioSource* active3 = nullptr;
        Engine::AudioSource* normal = nullptr;  // a click while counting down
    };
    static constexpr std::string_view kIndexKey = "present.index";
    static constexpr std::string_view kCurrentKey = "present.time.current";
    static constexpr std::string_view kElapsedKey = "present.time.elapsed";
    // Minutes of wait at each index, and the index after it.
    static constexpr std::array<int, 7> kWaits{5, 15, 30, 60, 15, 45, 60};
    static constexpr std::array<int, 7> kNext{1, 2, 3, 4, 5, 6, 1};

    Controller* controller = nullptr;
    Korvo::Entities::Text* text1 = nullptr;  // the countdown: ^1 minutes, ^2 seconds
    Korvo::Entities::Text* text2 = nullptr;  // shown when ready
    Audio audio;
    State state = NONE;

    virtual void OnNormal();
    virtual void OnActive();
    // When the present is ready. A wait that began in the future (the clock was set back)
    // begins now instead and is stored, so it never lasts longer than one whole wait.
    virtual int GetTime();
    virtual void ChangeTime();
    virtual void ChangeState(State next);
    virtual void UpdateNormal();
    virtual void UpdateActive();

    void Update() override;
    void OnPointerClick() override;
    void OnPointerClickAudio() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Signal(int beat);
    static void Leave(Korvo::Node* text);
};

}  // namespace Korvo::Application::Entities
