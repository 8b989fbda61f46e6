#pragma once
// The missions panel's bar: fills from the progress banked before this game to where this game
// took it (or empties when a GAMES window ran out), counting its number along.
#include "game/core/Entity.h"

namespace Korvo::Entities {
class Text;
}

namespace Korvo::Application {

class DisplayMissionsProgress : public Entity {
public:
    static constexpr double kWait = 0.5;
    static constexpr double kFill = 1;

    Korvo::Entities::Text* text = nullptr;  // progress and goal
    Korvo::Node* background = nullptr;
    Korvo::Node* foreground = nullptr;  // its fill runs from 0 to 1

    // The number shown while the bar moves; the goal stays.
    int Shown() const { return shown; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    int shown = 0;
    int goal = 0;
};

}  // namespace Korvo::Application
