#pragma once
// A day card of the calendar: waiting (a later day), claimed (a past day) or today's, which
// pulses and pays when tapped.
#include <cstdint>

#include "engine/core/Math.h"
#include "framework/pages/Button.h"

namespace Korvo::Entities {
class Text;
}

namespace Korvo::Application {

class Controller;

class DisplayPromotionElement : public Korvo::Entities::Button {
public:
    enum State : int32_t { NONE = 0, NORMAL = 1, COMPLETE = 2, CURRENT = 3 };

    static constexpr Engine::Color kDay{58 / 255.f, 141 / 255.f, 180 / 255.f, 1};
    static constexpr Engine::Color kWeek{184 / 255.f, 32 / 255.f, 1, 1};
    static constexpr Engine::Color kClaimed{0, 145 / 255.f, 95 / 255.f, 1};
    static constexpr const char* kTag = "BUTTONITEM";

    Controller* controller = nullptr;
    Korvo::Entities::Text* text1 = nullptr;  // while waiting or claimed
    Korvo::Entities::Text* text2 = nullptr;  // while claimable
    Korvo::Node* decoration1 = nullptr;
    Korvo::Node* decoration2 = nullptr;
    Korvo::Node* face = nullptr;  // what takes the colour or the sprite; the card itself when null
    // The seventh day's two prizes, one shown: an item while one is left to win, else coins.
    Engine::GameObject* itemPrize = nullptr;
    Engine::GameObject* coinPrize = nullptr;
    int32_t index = 1;
    State p = NONE;
    State state = NONE;
    bool isDouble = false;

    virtual void OnNormal();
    virtual void OnCurrent();
    virtual void OnComplete();
    virtual void OnStateChanged();
    virtual void ChangeState(State next);
    State GetState() const { return state; }
    void SetDouble(bool value) { isDouble = value; }

    void OnPointerClick() override;

protected:
    // Its look is a colour: the button's adopted faces would resize it to the picture.
    void OnStart() override;
    void OnCreate() override;
    void OnDestroy() override {}

private:
    Engine::Color Base() const;
    // Days 1 to 6 of a tagged card wear sprites instead of colours.
    bool Sprites() const;
    void Look(Engine::Color color, const char* sprite);
};

}  // namespace Korvo::Application
