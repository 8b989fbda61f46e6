#include "game/screens/Game.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "framework/audio/Music.h"
#include "framework/helpers/NodeProgress.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/ball/Character.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/core/Environment.h"

namespace Korvo::Application::Screens {

double Game::Progress(double ballZ, double reviveZ, double levelDistance) {
    if (levelDistance <= 0) return 0;
    return (ballZ + reviveZ) / levelDistance;
}

bool Game::CustomShow() {
    Create(true);  // its parts wake with it before they are placed
    FadeBackground(0.5, 0);
    if (Korvo::Entities::Text* score = texts.score) {
        score->Create(true);
        Node_Scale::SetScale(score, 0);
        Tweener_Scale::Scale(score, 0.2, 1);
        score->Sequence();
    }
    bool endless = controller && controller->counter && controller->counter->gameType == BcData::ENDLESS;
    if (endless) {
        if (progress) progress->Destroy(true);
        if (texts.lv) texts.lv->Destroy(true);
    } else {
        if (progress) progress->Create(true);
        if (Korvo::Entities::Text* lv = texts.lv) {
            lv->Create(true);
            Node_Scale::SetScale(lv, 0);
            Tweener_Scale::Scale(lv, 0.2, 1);
            lv->Sequence();
            int level = controller && controller->counter ? controller->counter->values.level : 1;
            lv->SetValue("Lv" + std::to_string(level));
        }
    }
    if (Korvo::Entities::Button* button = buttons.pause) {
        button->Create(true);
        button->EnableInteractions();
        Node_Scale::SetScale(button, 0);
        Tweener_Scale::Scale(button, 0.1, 1);
        button->Sequence();
    }
    UpdateData();
    return false;
}

void Game::OnShow() {
    Screen::OnShow();
    Engine::AudioSource* music = Music();
    if (!music) return;
    musicDip.Kill();
    musicDip = Korvo::Audio::Music::Fade(
        music, 1, 1, 0,
        [this](Engine::AudioSource* source) {
            // At the bottom of the dip the menu's track gives way to the level's.
            if (controller && controller->environment) controller->environment->LevelBgm();
            musicDip = Korvo::Audio::Music::Fade(source, 2, 0, 1, nullptr, true);
        },
        true);
}

void Game::OnHide() {
    Screen::OnHide();
    if (texts.time) texts.time->Destroy(true);
    // A dip still under way would bring the music back after the run.
    musicDip.Kill();
    if (Engine::AudioSource* music = Music()) Korvo::Audio::Music::Fade(music, 0, 1, 0);
}

void Game::RetirePause() {
    Korvo::Entities::Button* button = buttons.pause;
    if (!button) return;
    button->DisableInteractions();
    Tweener_Scale::Scale(button, 0.1, 0);
    Tweener_Misc::Finish(button, [button] { button->Destroy(true); });
    button->Sequence();
}

void Game::OnLose() {
    RetirePause();
}
void Game::OnWin() {
    RetirePause();
}

void Game::OnPause() {
    if (controller) controller->Pause();
}

void Game::UpdateData() {
    if (texts.score && controller && controller->counter)
        texts.score->SetData({controller->counter->values.score.current});
}

void Game::UpdateProgress() {
    if (!controller || !controller->counter || !progressForeground) return;
    double z = controller->character ? Node_Position::GetPositionZ(controller->character) : 0;
    const BcData::Values& v = controller->counter->values;
    double share = Progress(z, v.charactorRevivePostionZ, v.levelDistance);
    Node_Progress::SetProgress(progressForeground, share < 0 ? 0 : share > 1 ? 1 : share);
    double f = Node_Progress::GetProgress(progressForeground);
    if (progressElement)
        Node_Position::SetPositionX(progressElement,
                                    (Node_Size::GetWidth(progressForeground) - kMarkerInset) * (f - 0.5));
}

void Game::Update() {
    Screen::Update();
    if (states.create) UpdateProgress();
}

}  // namespace Korvo::Application::Screens
