#pragma once
// The missions panel on the finish screen: the mission's number and description and its bar;
// from the fifth attempt at one mission it offers to skip it for a rewarded video.
#include "game/core/Entity.h"

namespace Korvo::Entities {
class Button;
class Text;
}  // namespace Korvo::Entities

namespace Korvo::Application {

class DisplayMissionsProgress;

class DisplayMissions : public Entity {
public:
    struct Buttons {
        Korvo::Entities::Button* skip = nullptr;
    };
    struct Texts {
        Korvo::Entities::Text* title = nullptr;  // the mission's number and the last one's
        Korvo::Entities::Text* description = nullptr;
    };
    static constexpr int kLastMission = 100;
    static constexpr int kSkipFromAttempt = 5;
    static constexpr float kHeight = 550;
    static constexpr float kWideWidth = 1000;
    static constexpr float kWideHeight = 650;
    static constexpr float kRoom = 130;  // the finish screen's buttons move up by this

    Buttons buttons;
    Texts texts;
    DisplayMissionsProgress* progress = nullptr;

    virtual void OnSkip();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OfferSkip();
    void AfterVideo(bool watched);
    // The finish screen's buttons, moved by `dy` over 0.6 s.
    void MoveFinishButtons(double dy);
    // Out with the skipped mission, in with the next.
    void Replace();
    bool skipping = false;  // a video was watched; the mission is skipped as the panel goes
};

}  // namespace Korvo::Application
