#pragma once
// The revive offer after a lost run: a countdown ring, a video to keep going, a way to decline.
#include "game/screens/Screen.h"

namespace Engine {
class AudioSource;
}

namespace Korvo::Entities {
class Button;
class Text;
}  // namespace Korvo::Entities

namespace Korvo::Application::Screens {

class Revive : public Screen {
public:
    struct Buttons {
        Korvo::Entities::Button* action = nullptr;  // watch the video
        Korvo::Entities::Button* close = nullptr;   // decline
    };
    struct Texts {
        Korvo::Entities::Text* score = nullptr;
        Korvo::Entities::Text* decoration = nullptr;
        Korvo::Entities::Text* desc2 = nullptr;
    };
    struct Audio {
        Engine::AudioSource* revive = nullptr;
    };
    // Seconds the ring takes to run out once it has faded in.
    static constexpr double kCountdown = 4;
    // A continue resumes this far short of where the ball was lost.
    static constexpr float kReviveSetback = 50;

    Buttons buttons;
    Texts texts;
    Korvo::Node* score = nullptr;
    Korvo::Node* decoration1 = nullptr;  // the slowly turning halo
    Korvo::Node* decoration2 = nullptr;  // the countdown ring
    Audio audio;

    bool CustomShow() override;
    bool CustomHide() override;
    void OnHide() override;
    virtual void OnAction();
    // Declined, timed out or the video failed: hide, then end the run.
    virtual void OnClose();

private:
    void AfterVideo(bool watched);
    void Continue();
    bool leaving = false;
};

}  // namespace Korvo::Application::Screens
