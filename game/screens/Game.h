#pragma once
// The in-game display: the score, the level label, the progress bar with its marker and the
// pause button.
#include "engine/tween/Sequence.h"
#include "game/screens/Screen.h"

namespace Korvo::Entities {
class Button;
class Text;
}  // namespace Korvo::Entities

namespace Korvo::Application::Screens {

class Game : public Screen {
public:
    struct Buttons {
        Korvo::Entities::Button* pause = nullptr;
    };
    struct Texts {
        Korvo::Entities::Text* score = nullptr;
        Korvo::Entities::Text* time = nullptr;  // the run never fills it
        Korvo::Entities::Text* lv = nullptr;
    };
    // The marker keeps this far from each end of the bar.
    static constexpr double kMarkerInset = 50;

    Buttons buttons;
    Texts texts;
    Korvo::Node* progress = nullptr;
    Korvo::Node* progressBackground = nullptr;
    Korvo::Node* progressForeground = nullptr;
    Korvo::Node* progressElement = nullptr;

    bool CustomShow() override;
    bool CustomHide() override { return false; }
    void OnShow() override;
    void OnHide() override;
    // The run has ended: the pause button is switched off before it shrinks away.
    virtual void OnLose();
    virtual void OnWin();
    virtual void OnPause();
    virtual void UpdateData();
    // The bar's fill and the marker for the ball's place now.
    virtual void UpdateProgress();

    void Update() override;

    // The share of the level covered: the ball's z plus what earlier lives covered.
    static double Progress(double ballZ, double reviveZ, double levelDistance);

private:
    void RetirePause();
    Engine::Tween::Sequence musicDip;
};

}  // namespace Korvo::Application::Screens
