#pragma once
// The offer of a ball for 200 coins or a rewarded video; taking it opens the unlock popup for
// the ball. Nothing is selected by the offer itself; the action runs when it has closed.
#include "game/store/UnlockPopup.h"

namespace Korvo::Application::Popups {

class UnlockNewBall : public UnlockPopup {
public:
    static constexpr int kPrice = 200;

    bool checkCoin = false;  // the coin option may be offered

    UnlockNewBall();

    using UnlockPopup::Show;
    // A random ball still to be won.
    virtual void Show(Item::Type type, Action action);
    // Ball `index`, for coins or a video.
    virtual void Show(Item::Type type, int index, Action action);
    virtual void OnVideo();
    virtual void OnCoin();

protected:
    // The coins when they may be offered and the player has them, else the video.
    Korvo::Node* Offer() override;

private:
    // The coins or the video paid: the unlock popup presents the ball, then this one closes.
    void Take();
};

}  // namespace Korvo::Application::Popups
