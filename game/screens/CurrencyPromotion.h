#pragma once
// The coin reward popup every reward pays through (calendar days, the wheel, the finish screen's
// and the store's free-coins videos, the social rewards): it shows the amount, credits it 0.5 s
// after opening with a burst of coins, saves, and closes itself after 2 s.
#include <vector>

#include "game/screens/Popup.h"

namespace Engine {
class AudioSource;
}

namespace Korvo::Entities {
class Text;
}

namespace Korvo::Application::Popups {

class CurrencyPromotion : public Popup {
public:
    struct Audio {
        Engine::AudioSource* action = nullptr;  // played as the coins are granted
    };

    Korvo::Entities::Text* text = nullptr;  // shows `value`
    Korvo::Node* currency = nullptr;        // the coin icon
    Korvo::Node* background = nullptr;      // the backdrop the burst of coins flies over
    Korvo::Node* decoration1 = nullptr;     // rays
    Korvo::Node* decoration2 = nullptr;     // glow

    Audio audio;
    int value = 0;  // the coins to grant

    // Stores `value` and shows the popup; `action` runs once it has hidden again. Coins are
    // granted exactly once per show. A reward asked for while the popup is open is not lost:
    // it is shown (and granted) right after the current one closes.
    virtual void Show(int value, Action action = nullptr);
    using Popup::Show;

    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;

    // Whether the coins of the current show have been credited.
    bool Granted() const { return granted; }

private:
    struct Pending {
        int value;
        Action action;
    };
    void Grant();
    bool granted = true;
    Action done;
    std::vector<Pending> pending;
};

}  // namespace Korvo::Application::Popups
