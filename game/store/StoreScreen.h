#pragma once
// The store screen: every catalogue item as a card, balls and plates in two scrolling
// sections grouped under category headings, and a video button for free coins.
#include "game/screens/Screen.h"

namespace Korvo {
class Pool;
}

namespace Korvo::Entities {
class Button;
class Text;
}  // namespace Korvo::Entities

namespace Korvo::Application {
class StoreScroll;
class StoreStudio;
}  // namespace Korvo::Application

namespace Korvo::Application::Screens {

class Store : public Screen {
public:
    struct Buttons {
        Korvo::Entities::Button* section1 = nullptr;
        Korvo::Entities::Button* section2 = nullptr;
        Korvo::Entities::Button* close = nullptr;
        Korvo::Entities::Button* video = nullptr;
    };
    struct Texts {
        Korvo::Entities::Text* title = nullptr;
    };

    // Where the first row of each section sits, and the steps between rows and headings.
    static constexpr float kBallsTop = 2920, kPlatesTop = 570;
    static constexpr float kColumn0 = -330, kColumnStep = 220, kRowStep = 280, kHeadingStep = 200;
    // The selected card is scrolled to where these rows sit.
    static constexpr float kBallsFocus = 2390, kPlatesFocus = 290;
    static constexpr int kVideoCoins = 50;

    Buttons buttons;
    Texts texts;
    Korvo::Node* decoration1 = nullptr;
    Korvo::Node* decoration2 = nullptr;
    Korvo::Node* background = nullptr;
    Korvo::Node* foreground = nullptr;
    Korvo::Node* section1 = nullptr;
    Korvo::Node* section2 = nullptr;
    Korvo::Node* sectionContent1 = nullptr;  // the ball cards scroll here
    Korvo::Node* sectionContent2 = nullptr;  // the plate cards
    Korvo::Pool* separators = nullptr;
    Korvo::Pool* elements = nullptr;
    // The drag, wheel and inertia of each section, and the 3D pictures of the balls.
    StoreScroll* scroll1 = nullptr;
    StoreScroll* scroll2 = nullptr;
    StoreStudio* studio = nullptr;

    // Builds every card and heading, once, after the catalogue has loaded.
    virtual void OnContent();
    // Refreshes every card and heading; with `action`, scrolls to the selected item.
    virtual void OnUpdateData(bool action);
    virtual void OnSection1();
    virtual void OnSection2();
    virtual void OnClose();
    virtual void OnVideo();

    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;

    // The not-enough-coins call-out: the video button swells and wobbles.
    void CallOutVideo();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Tab(Korvo::Entities::Button* on, Korvo::Entities::Button* off, Korvo::Node* show, Korvo::Node* hide);
    bool built = false;
};

}  // namespace Korvo::Application::Screens
