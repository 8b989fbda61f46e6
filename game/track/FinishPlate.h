#pragma once
// The plate at the end of a level, with its win particles.
#include "game/track/Element.h"

namespace Engine {
class ParticleSystem;
}

namespace Korvo::Application {

class FinishPlate : public Element {
public:
    Engine::ParticleSystem* psGameWin = nullptr;
    double speed = 0;
    int index = 0;

    virtual void SetSpeed(double value) { speed = value; }
    virtual double GetSpeed() { return speed; }
    virtual void SetIndex(int value) { index = value; }
    virtual int GetIndex() { return index; }
    virtual void UpdateTexture();
    virtual void HideTexture();
    void PlayPsWin();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Korvo::Application
