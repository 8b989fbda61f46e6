#include "game/core/Environment.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/helpers/NodePhysics.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/node/NodePause.h"
#include "framework/node/Pool.h"
#include "framework/utils/Math.h"
#include "game/ball/Character.h"
#include "game/core/BcData.h"
#include "game/core/ConMissions.h"
#include "game/core/Control.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"
#include "game/core/UICorlorController.h"
#include "game/rewards/ConNotifications.h"
#include "game/rewards/Promotion.h"
#include "game/rewards/Wheel.h"
#include "game/screens/CurrencyMission.h"
#include "game/screens/Finish.h"
#include "game/screens/Game.h"
#include "game/screens/Menu.h"
#include "game/screens/More.h"
#include "game/screens/Pause.h"
#include "game/screens/Process.h"
#include "game/screens/Revive.h"
#include "game/store/ConStore.h"
#include "game/store/StoreScreen.h"
#include "game/store/UnlockNewBall.h"
#include "game/track/Generator.h"
#include "platform/ads/AdsManager.h"

namespace Korvo::Application {

namespace {

constexpr double kEndDelay = 0.1;  // the ball's shrink shows before the in-game screen goes
constexpr float kSpeedLineStep = 50;
const Engine::Color kBoostLine{0.9411764705882353f, 1, 0, 1};
constexpr double kBoostLineChance = 20;

bool Is(Controller::State s, std::initializer_list<Controller::State> states) {
    for (Controller::State t : states)
        if (s == t) return true;
    return false;
}

}  // namespace

const char* Environment::MusicPath(int level) {
    static constexpr const char* kPaths[] = {"bgm/bj0", "bgm/bj1", "bgm/bj2", "bgm/bj3"};
    int i = (level - 1) % 4;
    return kPaths[i < 0 ? i + 4 : i];
}

int Environment::SpeedLines(float speed) {
    if (speed <= kSpeedLineStep) return 0;
    return int(std::ceil(speed / kSpeedLineStep));
}

void Environment::PlaceCamera() {
    if (controller->cameraMain) controller->cameraMain->fieldOfView = kFieldOfView;
    if (parent) Node_Position::SetPosition(parent, 0, 0, 0);
    // The rig is left where the last run ended; the generator lays ahead of the camera in it, and
    // lays before the steering brings the rig back to the ball, so a restart would lay the whole
    // last course again in its first frame.
    if (controller->cameras.parent) Node_Position::SetPosition(controller->cameras.parent, 0, 0, 0);
    if (controller->cameras.main) Node_Position::SetPosition(controller->cameras.main, 0, 9, -2);
}

void Environment::OnMenu() {
    ChangeBgm();
    UpdateIndexes();
    if (parent) Node_Position::SetPosition(parent, 0, 0, 0);
    if (controller->cameras.parent) Node_Position::SetPosition(controller->cameras.parent, 0, 0, 0);
    if (Korvo::Node* camera = controller->cameras.main) {
        camera->StopTweens(false);
        Node_Position::SetPosition(camera, 0, 9, -2);
    }
    if (Is(controller->p, {Controller::NONE, Controller::GAME, Controller::FINISH, Controller::PROMOTION}))
        Reset();
    if (controller->screens.menu) controller->screens.menu->Show();
    AdsManager::Instance().HideBanner();
    if (controller->character) controller->character->OnMenu();
    if (controller->controllers.mission) controller->controllers.mission->OnMenu();
    if (controller->generator) controller->generator->OnMenu();
    if (controller->control) controller->control->OnMenu();
    if (controller->counter) controller->counter->OnMenu();
    if (controller->cameraMain) controller->cameraMain->fieldOfView = kFieldOfView;
    OnReady();
}

void Environment::OnReady() {
    UpdateIndexes();
    PlaceCamera();
}

void Environment::OnGame() {
    if (controller->IsPause()) return;
    if (controller->counter)
        AdsManager::Instance().AfStartLevel(controller->counter->values.level,
                                            controller->counter->values.levelTryCount);
    if (controller->p != Controller::MENU) {
        // A restart or a continue: a fresh course from the origin.
        Reset();
        UpdateIndexes();
        PlaceCamera();
    }
    // The in-game screen's music dip changes to the level's track; with music off there is no
    // dip, and the level's track waits for the switch.
    if (!Korvo::Audio::Music::IsEnabled()) LevelBgm();
    if (controller->screens.game) controller->screens.game->Show([] { AdsManager::Instance().ShowBanner(); });
    if (controller->controllers.mission) controller->controllers.mission->OnGame();
    if (controller->character) controller->character->OnGame();
    if (controller->generator) controller->generator->OnGame();
    if (controller->counter) controller->counter->OnGame();
}

void Environment::ShowFinish() {
    if (controller->screens.finish) controller->screens.finish->Show();
}

void Environment::OnFinish() {
    if (controller->controllers.mission) controller->controllers.mission->OnFinish();
    if (controller->control) controller->control->OnFinish();
    if (controller->counter) controller->counter->OnFinish();
    AdsManager::Instance().HideBanner();
    BcData* counter = controller->counter;
    auto finishAfterInterstitial = [this](bool) { ShowFinish(); };
    if (Is(controller->p, {Controller::LOSE, Controller::GAME, Controller::REVIVE})) {
        if (counter && counter->values.newBallNotifyTime < float(GameTime())) {
            counter->values.newBallNotifyTime = float(GameTime()) + kNewBallWait;
            auto afterOffer = [this, counter, finishAfterInterstitial] {
                if (!counter->values.needShowIntAd)
                    ShowFinish();
                else
                    AdsManager::Instance().ShowFailInterstitial(finishAfterInterstitial);
            };
            if (Popups::UnlockNewBall* offer = controller->popups.unlock.newBall)
                offer->Show(Item::Type::BALL, afterOffer);
            else
                afterOffer();
        } else {
            AdsManager::Instance().ShowFailInterstitial(finishAfterInterstitial);
        }
    } else if (controller->p == Controller::GAMEWIN && counter && counter->values.needShowIntAd) {
        AdsManager::Instance().ShowInterstitial(finishAfterInterstitial);
    } else {
        ShowFinish();
    }
}

void Environment::OnRevive() {
    if (controller->screens.revive) controller->screens.revive->Show();
    if (controller->counter) controller->counter->OnRevive();
}

void Environment::OnStore() {
    if (controller->screens.store) controller->screens.store->Show();
}
void Environment::OnMore() {
    if (controller->screens.more) controller->screens.more->Show();
}
void Environment::OnWheel() {
    if (controller->screens.wheel) controller->screens.wheel->Show();
}
void Environment::OnPromotion() {
    Screens::Promotion* promotion = controller->screens.promotion;
    if (!promotion) return;
    // The progress popup answers at once for PROMOTION; the screen comes whatever it says.
    if (Popups::Process* process = controller->popups.process)
        process->Show(
            Popups::Process::PROMOTION, [promotion](bool) { promotion->Show(); }, "");
    else
        promotion->Show();
}

void Environment::OnPause() {
    if (controller->cameras.main) Node_Pause::Pause(controller->cameras.main);
    if (controller->character) Node_Pause::Pause(controller->character);
    if (controller->elements) controller->elements->Pause();
    // Place the ball and the camera before the freeze.
    if (controller->control) controller->control->UpdateGame();
    if (controller->state == Controller::GAME && controller->popups.pause) controller->popups.pause->Show();
}

void Environment::OnResume() {
    if (controller->cameras.main) Node_Pause::Resume(controller->cameras.main);
    if (controller->character) Node_Pause::Resume(controller->character);
    if (controller->elements) controller->elements->Resume();
}

void Environment::OnLose() {
    if (controller->character) controller->character->OnLose();
    if (controller->counter) controller->counter->OnLose();
    if (controller->control) controller->control->OnLose();
    if (controller->screens.game) controller->screens.game->OnLose();
    Tweener_Delay::Delay(this, kEndDelay);
    Tweener_Misc::Finish(this, [this] {
        if (controller->screens.game)
            controller->screens.game->Hide([this] { RouteAfterLose(); });
        else
            RouteAfterLose();
    });
    Sequence();
}

bool Environment::MissionComplete() const {
    return controller->controllers.mission && controller->controllers.mission->IsComplete();
}

void Environment::ShowMissionReward() {
    // The popup leads on to FINISH when it closes; without one the run goes there at once.
    if (Popups::CurrencyMission* reward = controller->popups.currency.mission)
        reward->Show();
    else
        controller->ChangeState(Controller::FINISH, 0);
}

int Environment::NextAfterLose() const {
    const BcData* counter = controller->counter;
    // A revive needs its screen; without one the run goes on to the finish.
    bool revive = controller->screens.revive && counter && counter->resetTime <= kMaxRevives &&
                  AdsManager::Instance().IsReadyRewardedVideo() &&
                  counter->values.score.current >= kReviveScore && !MissionComplete();
    if (revive) return Controller::REVIVE;
    if (controller->IsPromotionDue()) return Controller::PROMOTION;
    if (MissionComplete()) return Controller::NONE;
    return Controller::FINISH;
}

void Environment::RouteAfterLose() {
    int next = NextAfterLose();
    if (next != Controller::NONE)
        controller->ChangeState(Controller::State(next), 0);
    else
        ShowMissionReward();
}

void Environment::OnWin() {
    if (controller->character) controller->character->OnLose();
    if (controller->counter) controller->counter->OnWin();
    if (controller->control) controller->control->OnLose();
    if (controller->screens.game) controller->screens.game->OnWin();
    Tweener_Delay::Delay(this, kEndDelay);
    Tweener_Misc::Finish(this, [this] {
        if (controller->screens.game)
            controller->screens.game->Hide([this] { RouteAfterWin(); });
        else
            RouteAfterWin();
    });
    Sequence();
}

void Environment::RouteAfterWin() {
    int level = controller->counter ? controller->counter->values.level : 1;
    ConStore* store = controller->controllers.store;
    // The ball of the level reached: given up to level 2, offered up to level 23.
    bool shown = false;
    if (level <= kLastRewardLevel && store)
        shown = level <= 2 ? store->UnLock(Item::Type::BALL, level + kRandomBall)
                           : store->ShowNewBallUnlock(level + kRandomBall);
    if (level <= kLastRewardLevel && level > 2 && controller->counter)
        controller->counter->values.newBallNotifyTime = float(GameTime()) + kNewBallWait;
    if (store) store->UsePlantByLv(level);
    if (shown) return;
    if (MissionComplete())
        ShowMissionReward();
    else
        controller->ChangeState(Controller::FINISH, 0);
}

void Environment::OnBest() {
    if (controller->controllers.notifications)
        controller->controllers.notifications->Show(ConNotifications::SCORE);
}

void Environment::OnMissionComplete() {
    if (controller->controllers.notifications)
        controller->controllers.notifications->Show(ConNotifications::MISSION);
}

void Environment::UpdateMenu() {
    if (controller->character) controller->character->UpdateMenu();
    if (controller->generator) controller->generator->UpdateMenu();
}

void Environment::UpdateGame() {
    if (controller->character) controller->character->UpdateGame();
    if (controller->generator) controller->generator->UpdateGame();
    if (controller->control) controller->control->UpdateGame();
    if (controller->counter) controller->counter->UpdateGame();
    UpdateParticles();
}

void Environment::Reset() {
    controller->Reset();
    UpdateColor();
    if (uiColorController) uiColorController->UpdateUIColor();
}

void Environment::UpdateColor() {
    Engine::Color color{0, 0, 0, 1};
    if (controller->counter && controller->counter->values.colorIndex == 4 && !colors.empty()) {
        int n = int(colors.size());
        int i = Math::Random(0, n - 1);
        if (i == colorIndex) i = (i + 1) % n;
        colorIndex = i;
        color = colors[size_t(i)];
    }
    if (controller->cameraMain) controller->cameraMain->backgroundColor = color;
    GetScene().GetRenderSettings().fogColor = color;
}

void Environment::UpdateIndexes() {
    ConStore* store = controller->controllers.store;
    if (!store) return;
    index.selectBall = store->GetCurrentIndex(Item::Type::BALL);
    // The random-ball item shows a different owned ball at every draw.
    index.ball =
        index.selectBall == kRandomBall ? store->GetRandomIndex(Item::Type::BALL, true) : index.selectBall;
}

const std::shared_ptr<const Engine::AudioClip>& Environment::MusicClip(bool menu) {
    std::shared_ptr<const Engine::AudioClip>& menuClip = musicClips.back();
    if (menu && !menuClip) menuClip = Korvo::Audio::Sound::Clip(kMenuMusic);
    if (menu && menuClip) return menuClip;
    int level = controller->counter ? controller->counter->values.level : 1;
    const char* path = MusicPath(level);
    auto& clip = musicClips[size_t(path[6] - '0')];
    if (!clip) clip = Korvo::Audio::Sound::Clip(path);
    return clip;
}

void Environment::ChangeBgm() {
    Engine::AudioSource* music = audio.menu;
    if (!music) return;
    const auto& clip = MusicClip(controller->state == Controller::MENU);
    music->SetTime(0);
    music->SetClip(clip);
}

void Environment::LevelBgm() {
    Engine::AudioSource* music = audio.menu;
    if (!music) return;
    const auto& clip = MusicClip(false);
    if (music->GetClip() == clip) return;
    music->SetTime(0);
    music->SetClip(clip);
}

void Environment::UpdateParticles() {
    Character* ball = controller->character;
    if (!ball || !controller->elements || !controller->elements->characterDecoration2) return;
    Engine::Vector3 v = Node_Physics::GetVelocity(ball);
    float s = Math::Max(Math::Abs(v.y), Math::Abs(v.z));
    int n = SpeedLines(s);
    bool boosted = n > 0 && ball->GetBoost();
    for (int i = 0; i < n; ++i) SpawnSpeedLine(boosted);
}

void Environment::SpawnSpeedLine(bool boosted) {
    Korvo::Node* line = controller->elements->characterDecoration2->Create();
    if (!line) return;
    if (controller->cameras.main) Node_Misc::SetParent(line, controller->cameras.main, false);
    float r = Math::Random(0.0, 360.0);
    float c = Math::Cos(r), s = Math::Sin(r);
    Node_Color::SetColor(line,
                         boosted && Math::Probably(kBoostLineChance) ? kBoostLine : Engine::Color::White());
    line->StopTweens(false);
    Node_Scale::SetScale(line, 2, Math::Random(20.0, 40.0), 2);
    Node_Color::SetFade(line, 0);
    Node_Position::SetPosition(line, 0, 0, 50);
    Node_Rotation::SetRotation(line, 0, 0, Math::Rad2Deg(Math::Atan2(s, c)) + 90);
    Tweener_Delay::Delay(line, 0.2);
    Tweener_Color::Fade(line, 0.4, 0.8);
    line->Sequence();
    Tweener_Move::MoveBy(line, 1, 50 * c, 50 * s, -50);
    Tweener_Misc::Finish(line, [line] { line->Destroy(true); });
    line->Sequence();
}

void Environment::ChangeGameType(int type) {
    if (controller->counter) controller->counter->gameType = BcData::GameType(type);
}

}  // namespace Korvo::Application
