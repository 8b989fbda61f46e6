#pragma once
// A cross-promotion tile: another game's icon and name, a new pick each time it is shown;
// tapping it opens that game's store page. With nothing to advertise it stays hidden.
#include <string>

#include "framework/pages/Button.h"

namespace Korvo::Entities {
class Text;
}

namespace Korvo::Application {

class Controller;

class DisplayApplication : public Korvo::Entities::Button {
public:
    Controller* controller = nullptr;
    Korvo::Node* icon = nullptr;
    Korvo::Entities::Text* text = nullptr;  // the name, through its first placeholder
    std::string id;
    std::string name;
    std::string bundle;

    void OnPointerClick() override;

protected:
    // One face at the tile's size: the button's adopted faces would resize it to the picture.
    void OnStart() override;
    void OnCreate() override;
    // A tile on a page comes back with the page: a new pick each time.
    void OnEnable() override;

private:
    void Pick();
};

}  // namespace Korvo::Application
