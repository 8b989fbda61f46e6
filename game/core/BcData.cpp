#include "game/core/BcData.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Text.h"
#include "framework/utils/Storage.h"
#include "framework/utils/Times.h"
#include "game/core/ConMissions.h"
#include "game/core/Controller.h"
#include "game/core/Environment.h"
#include "platform/ads/AdsManager.h"

namespace Korvo::Application {

namespace {
constexpr float kNewBallFirstWait = 120;  // no new-ball offer in the first two minutes
constexpr int kRateOpportunities = 5;     // the prompt comes at the one after these
}  // namespace

float BcData::LevelDistance(GameType type, int level) {
    if (type == ENDLESS) return kEndlessDistance;
    return (std::sqrt(float(level)) - 1.0f) * 400.0f + 1200.0f;
}

void BcData::OnStart() {
    Entity::OnStart();
    Reset();
    values.newBallNotifyTime = float(GameTime()) + kNewBallFirstWait;
    values.colorIndex = 0;
    values.hasRate = Storage::GetInt(kRateShowDay) == Times::DayInMonth();
}

void BcData::Reset() {
    isGameWin = false;
    values.score.update = false;
    values.score.current = 0;
    values.needShowIntAd = true;
    values.score.best = Storage::GetInt(kBest);
    values.currency = Storage::GetInt(kCurrency);
    values.level = Storage::GetInt(kLevel);
    if (values.level <= 0) values.level = 1;
    values.levelTryCount = Storage::GetInt(kLevelTryCount);
    values.levelReviveCount = Storage::GetInt(kLevelReviveCount);
    values.charactorRevivePostionZ = 0;
    values.levelDistance = LevelDistance(gameType, values.level);
    UpdateData();
}

void BcData::Save() {
    Storage::SetInt(kBest, values.score.best);
    Storage::SetInt(kCurrency, values.currency);
    Storage::SetInt(kLevel, values.level);
    Storage::SetInt(kLevelTryCount, values.levelTryCount);
    Storage::SetInt(kLevelReviveCount, values.levelReviveCount);
    if (values.score.update) AdsManager::Instance().UploadScore(0, values.score.best);
    Storage::Save();
}

void BcData::OnScore(int value) {
    if (!controller || controller->state != Controller::GAME) return;
    values.score.current += value;
    if (!values.score.update && values.score.current > values.score.best) OnBest();
    values.score.best = std::max(values.score.current, values.score.best);
    UpdateData();
    if (controller->controllers.mission) controller->controllers.mission->OnScore(value);
}

void BcData::OnBest() {
    // Announced once a run, and never on the first run that ever scores.
    bool hadBest = values.score.best > 0;
    values.score.update = true;
    if (hadBest && controller && controller->environment) controller->environment->OnBest();
}

void BcData::UpdateGame() {
    OnScore(1);
    UpdateData();
}

void BcData::OnCurrency(int value) {
    values.currency += value;
    if (currency) {
        Tweener_Scale::Scale(currency, 0.1, 1.1).SetEase(Engine::Tween::Ease::OutSine);
        Tweener_Scale::Scale(currency, 0.1, 1.0).SetEase(Engine::Tween::Ease::InSine);
        currency->Sequence();
    }
    UpdateData();
}

void BcData::UpdateData() {
    if (texts.currency) texts.currency->SetData({values.currency});
    if (texts.score) texts.score->SetData({values.score.current});
}

void BcData::OnGame() {
    if (!controller) return;
    if (controller->p == Controller::MENU || controller->p == Controller::FINISH) {
        Reset();
        resetTime = 0;
    } else if (controller->p == Controller::REVIVE) {
        resetTime += 1;
    }
}

void BcData::OnLose() {
    AdsManager::Instance().AfFailLevel(values.level, values.levelTryCount);
    values.levelTryCount += 1;
    Save();
}

void BcData::OnWin() {
    AdsManager::Instance().AfPassLevel(values.level, values.levelTryCount);
    isGameWin = true;
    values.levelTryCount = 1;
    values.level += 1;
    values.levelReviveCount = 0;
    values.charactorRevivePostionZ = 0;
    resetTime = 0;
    values.colorIndex = (values.colorIndex + 1) % kColorSchemes;
    Save();
}

void BcData::OnMenu() {
    Save();
    Reset();
}

void BcData::OnFinish() {
    Save();
}
void BcData::OnRevive() {
    Save();
}

void BcData::addCharactorReviveDistance(float dis) {
    values.levelReviveCount += 1;
    Storage::SetInt(kLevelReviveCount, values.levelReviveCount);
    Storage::Save();
    // Every revive costs 50 units of progress.
    values.charactorRevivePostionZ += dis - 50.0f;
}

bool BcData::AutoShowRate() {
    if (values.hasRate) return false;
    values.rateTipCount += 1;
    if (values.rateTipCount <= kRateOpportunities) return false;
    values.hasRate = true;
    Storage::SetInt(kRateShowDay, Times::DayInMonth());
    Storage::Save();
    return true;
}

}  // namespace Korvo::Application
