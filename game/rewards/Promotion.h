#pragma once
// The seven-day calendar: once per local calendar day the game opens it instead of the menu (or
// after a lost run); today's card pulses and claiming it pays the day's coins, twice as many
// after a video. A whole missed day starts the week again at day 1.
#include <array>
#include <cstdint>

#include "game/screens/Screen.h"

namespace Korvo::Entities {
class Button;
}

namespace Korvo::Application {
class DisplayPromotionElement;
}

namespace Korvo::Application::Screens {

class Promotion : public Screen {
public:
    struct Buttons {
        Korvo::Entities::Button* close = nullptr;
        Korvo::Entities::Button* btnDouble = nullptr;
    };
    struct Texts {};

    static constexpr const char* kTime = "promotion.time";
    static constexpr const char* kIndex = "promotion.index";
    static constexpr int kDays = 7;

    Buttons buttons;
    Texts texts;
    Korvo::Node* background = nullptr;  // the panel that slides in
    Korvo::Node* counter = nullptr;     // the countdown to the next day, shown once today is claimed
    std::array<DisplayPromotionElement*, kDays> elements{};
    int32_t index = 1;

    virtual void OnComplete();
    virtual void OnClick();
    virtual void OnClose();
    virtual void OnDouble();
    virtual int GetIndex();
    // Whether a day is due: more than 24 h since "promotion.time". A stored time ahead of the
    // clock (the clock was set back, or the zone moved west) is brought back to now first, so
    // it never locks the calendar for more than one day.
    virtual bool State();

    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;

    // Coins for day `day`; 0 outside 1..7.
    static int Reward(int day);
    // How many items the seventh day may give instead of its coins; 0: it gives the coins.
    int WeekPrizes() const;
    // Today's day (1..7) without storing anything; `moved` tells whether it is a new day whose
    // card may still be claimed, and `kept` (when given) receives what "promotion.index" is to
    // hold once it is: the day, or 0 for the day 1 that follows a finished week.
    static int Peek(bool& moved, int* kept = nullptr);
    // Stores today as opened, with `kept` as the day last opened.
    static void Commit(int kept);
    // Peek, and Commit when a new day is due.
    static int Advance(bool& moved);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Day 7's prize: a random item still to be won, unlocked and presented; false when none
    // is left or there is no store.
    bool GrantItem();
    friend class Korvo::Application::DisplayPromotionElement;
    // A card was claimed for `coins` (day 7 may turn them into an item).
    void Pay(int day, int coins);
    // Whether today's card can be claimed: only on the show that moved the calendar on.
    bool Claimable() const { return claimable; }
    bool claimable = false;
    bool leaving = false;
    // Today's day is stored only when its card pays: a game closed before the claim offers it again.
    bool unclaimed = false;
    int kept = 0;  // what "promotion.index" holds once today is claimed
};

}  // namespace Korvo::Application::Screens
