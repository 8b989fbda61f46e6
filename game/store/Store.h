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

    // Builds every card and heading, once, after the catalogue has loaded.
    virtual void OnContent() = 0;
    // Refreshes every card and heading; with `action`, scrolls to the selected item.
    virtual void OnUpdateData(bool action) = 0;
    virtual void OnSection1() = 0;
    virtual void OnSection2() = 0;
    virtual void OnClose() = 0;
    virtual void OnVideo() = 0;
};

}  // namespace Korvo::Application::Screens
