#include "game/core/Controller.h"

#include <iterator>

#include "framework/helpers/TweenMisc.h"
#include "framework/utils/Storage.h"
#include "framework/utils/Times.h"
#include "framework/utils/Trace.h"
#include "game/core/BcData.h"
#include "game/core/Elements.h"
#include "game/core/Environment.h"
#include "game/rewards/Promotion.h"

namespace Korvo::Application {

namespace {
constexpr const char* kPromotionTime = "promotion.time";
constexpr double kStartDelay = 0.1;  // lets every node finish its own start first

const char* StateName(int s) {
    static constexpr const char* kNames[] = {"NONE",   "LOSE",  "MENU", "READY", "GAME",      "FINISH",
                                             "REVIVE", "STORE", "MORE", "WHEEL", "PROMOTION", "GAMEWIN"};
    return s >= 0 && s < int(std::size(kNames)) ? kNames[s] : "OTHER";
}
}  // namespace

void Controller::OnStart() {
    Node::OnStart();
    Tweener_Delay::Delay(this, kStartDelay);
    Tweener_Misc::Finish(this, [this] {
        if (Storage::GetInt(kPromotionTime) == 0) {
            // Due one minute after the very first start.
            Storage::SetInt(kPromotionTime, Times::Now() + Times::Minutes(1) - Times::Hours(24));
            Storage::Save();
        }
        ChangeState(IsPromotionDue() ? PROMOTION : MENU, 0);
    });
    Sequence();
}

bool Controller::IsPromotionDue() const {
    // Without the promotion screen the game opens on the menu.
    return screens.promotion && screens.promotion->State();
}

void Controller::Update() {
    if (!pause) UpdateStates();
}

void Controller::UpdateStates() {
    if (state == GAME)
        UpdateGame();
    else if (state == MENU)
        UpdateMenu();
}

void Controller::UpdateMenu() {
    if (environment) environment->UpdateMenu();
}

void Controller::UpdateGame() {
    if (environment) environment->UpdateGame();
}

void Controller::ChangeState(State next, int parameter) {
    if (next == NONE) next = p;
    if (next == state) return;
    p = state;
    state = next;
    Trace::Write("state", {{"from", StateName(p)}, {"to", StateName(state)}, {"paused", pause}});
    switch (state) {
        case LOSE:
            OnLose(parameter);
            break;
        case MENU:
            OnMenu(parameter);
            break;
        case READY:
            OnReady(parameter);
            break;
        case GAME:
            OnGame(parameter);
            break;
        case FINISH:
            OnFinish(parameter);
            break;
        case REVIVE:
            OnRevive(parameter);
            break;
        case STORE:
            OnStore(parameter);
            break;
        case MORE:
            OnMore(parameter);
            break;
        case WHEEL:
            OnWheel(parameter);
            break;
        case PROMOTION:
            OnPromotion(parameter);
            break;
        case GAMEWIN:
            OnWin(parameter);
            break;
        default:
            break;
    }
}

void Controller::OnLose(int) {
    if (environment) environment->OnLose();
}
void Controller::OnMenu(int) {
    if (environment) environment->OnMenu();
}
void Controller::OnReady(int) {
    if (environment) environment->OnReady();
}
void Controller::OnGame(int) {
    if (environment) environment->OnGame();
}
void Controller::OnFinish(int) {
    if (environment) environment->OnFinish();
}
void Controller::OnRevive(int) {
    if (environment) environment->OnRevive();
}
void Controller::OnStore(int) {
    if (environment) environment->OnStore();
}
void Controller::OnRent(int) {
    if (environment) environment->OnRent();
}
void Controller::OnMore(int) {
    if (environment) environment->OnMore();
}
void Controller::OnWheel(int) {
    if (environment) environment->OnWheel();
}
void Controller::OnPromotion(int) {
    if (environment) environment->OnPromotion();
}
void Controller::OnWin(int) {
    if (environment) environment->OnWin();
}

void Controller::Reset() {
    if (elements) elements->Clear();
}

void Controller::ChangeGameType(int type) {
    if (environment) environment->ChangeGameType(type);
}

void Controller::OnApplicationPause(bool) {
    // Both going away and coming back: a run is always paused on return.
    if (state == GAME) Pause();
}

void Controller::OnApplicationFocus(bool) {}

void Controller::OnPause() {
    Trace::Write("pause");
    if (environment) environment->OnPause();
}

void Controller::OnResume() {
    Trace::Write("resume");
    if (environment) environment->OnResume();
}

}  // namespace Korvo::Application
