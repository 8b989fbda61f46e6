#pragma once
// A coin on the track, bobbing up and down.
#include "game/track/Element.h"

namespace Engine {
class AudioSource;
}

namespace Korvo::Application {

class Coin : public Element {
public:
    struct AudioSources {
        Engine::AudioSource* coin = nullptr;
    };

    AudioSources audioSources;

    virtual void OnTriggerEnterWithCharacter();

protected:
    void OnCreate() override;
};

}  // namespace Korvo::Application
