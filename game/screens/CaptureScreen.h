#pragma once
// The capture screen: a white flash, the replay card with a share offer; on close the card
// flies into the finish screen's share button and stays there as its thumbnail.
#include "game/screens/Screen.h"

namespace Engine {
class AudioSource;
}

namespace Korvo::Entities {
class Button;
}

namespace Korvo::Application::Screens {

class Capture : public Screen {
public:
    struct Buttons {
        Korvo::Entities::Button* action = nullptr;
        Korvo::Entities::Button* close = nullptr;
    };
    struct Audio {
        Engine::AudioSource* capture = nullptr;
    };

    Buttons buttons;
    Korvo::Node* element = nullptr;     // the card showing the replay
    Korvo::Node* background = nullptr;  // the white flash
    Korvo::Node* decoration1 = nullptr;
    Korvo::Node* decoration2 = nullptr;
    Audio audio;

    bool CustomShow() override;
    bool CustomHide() override;

    virtual void OnAction();
    virtual void OnClose();
};

}  // namespace Korvo::Application::Screens
