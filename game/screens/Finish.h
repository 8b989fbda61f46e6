#pragma once
// The finish screen after every run: the score, restart (NEXT after a won level), a rotating
// offer (coins for a video, a ball for coins, or the wheel), store, home and sometimes Facebook.
#include <cstdint>
#include <functional>

#include "game/screens/Screen.h"

namespace Korvo::Entities {
class Button;
class Text;
}  // namespace Korvo::Entities

namespace Korvo::Application::Screens {

class Finish : public Screen {
public:
    struct Buttons {
        Korvo::Entities::Button* restart = nullptr;
        Korvo::Entities::Button* store = nullptr;
        Korvo::Entities::Button* more = nullptr;  // home
        Korvo::Entities::Button* facebook = nullptr;
        Korvo::Entities::Button* rate = nullptr;
        Korvo::Entities::Button* video = nullptr;
        Korvo::Entities::Button* share = nullptr;
        Korvo::Entities::Button* present = nullptr;
        Korvo::Entities::Button* unlock1 = nullptr;
        Korvo::Entities::Button* wheel = nullptr;
    };
    struct Texts {
        Korvo::Entities::Text* score = nullptr;
        Korvo::Entities::Text* btnRestart = nullptr;
        Korvo::Entities::Text* videoCoins = nullptr;   // "+50" on the coin video
        Korvo::Entities::Text* unlockPrice = nullptr;  // the offered ball's price
    };
    // What the screen offers from the store and the wheel, which sit above it: the scene gives
    // each (an unset one offers nothing).
    struct Offers {
        std::function<int()> affordableBalls;  // locked balls the coins buy now
        std::function<bool()> freeSpin;        // whether there is a wheel and a spin is free
        std::function<bool(bool ball)>
            unlock;  // opens the random unlock (a ball or a plate); false without one
        std::function<int(int turn)> ballPrice;       // the turn-th offer's price among those the coins pay
        std::function<bool(int price)> unlockBallAt;  // a random ball of that price, charged; false if none
    };
    static constexpr int kVideoCoins = 50;

    Buttons buttons;
    Texts texts;
    Offers offers;
    Korvo::Node* score = nullptr;
    Korvo::Node* missions = nullptr;
    int32_t counterVideoButton = 3;
    int32_t counterVideoButtonElapsed = 0;
    // What the random-ball offer charges, shown on it and settled when it is made (a ball of
    // that price is drawn when it is taken); -1 when none is offered. The offers take the
    // affordable prices in turn.
    int32_t offeredPrice = -1;
    int32_t ballOffers = 0;

    virtual void OnRestart();
    virtual void OnMore();
    virtual void OnStore();
    virtual void OnWheel();
    virtual void OnRate();
    virtual void OnFacebook();
    virtual void OnUnlock1();
    virtual void OnUnlock2();
    virtual void OnVideo();
    virtual void OnShare();
    virtual void OnSmallShare() {}
    virtual void OnUpdateData();

    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;

    // Which button the offer slot shows; null for none. Resets the video counter when it is due.
    Korvo::Entities::Button* ChooseOffer();
    // Whether the lucky wheel can be spun now (and there is a wheel to spin).
    bool WheelReady() const;

private:
    // Covers the course, starts afresh and changes to `state` (GAME or MENU).
    void Flash(int state);
    void AfterVideo(bool watched);
    // Locked balls sold for coins that the player can afford now.
    int AffordableBalls() const;
    bool AfterRun() const;
    bool leaving = false;
};

}  // namespace Korvo::Application::Screens
