#include "game/core/ConMissions.h"

#include "framework/utils/Storage.h"
#include "game/core/Controller.h"

namespace Korvo::Application {

void ConMissions::OnStart() {
    Entity::OnStart();
    // The scene may have loaded it already, so others could ask before the first frame.
    if (!mission) Load();
}

void ConMissions::Load() {
    skipped = Storage::GetInt(kSkipped);
    mission = std::make_shared<Mission>(controller, Storage::GetInt(kIndex) + 1);
    spare = std::make_shared<Mission>(*mission);
    description.reserve(256);
    descriptionKey.reserve(64);
}

bool ConMissions::Playing() const {
    return mission && controller && controller->state == Controller::GAME;
}

bool ConMissions::IsComplete() const {
    return mission && mission->state == Mission::State::COMPLETE;
}

void ConMissions::OnMenu() {
    if (mission) mission->OnMenu();
}

void ConMissions::OnGame() {
    if (mission) mission->OnGame();
}

void ConMissions::OnFinish() {
    if (!mission) return;
    mission->OnFinish();
    if (IsComplete()) NextMission();
}

void ConMissions::OnCurrency(int value) {
    if (Playing()) mission->OnCurrency(value);
}
void ConMissions::OnScore(int value) {
    if (Playing()) mission->OnScore(value);
}
void ConMissions::OnJump(int value) {
    if (Playing()) mission->OnJump(value);
}
void ConMissions::OnBoost(int value) {
    if (Playing()) mission->OnBoost(value);
}

void ConMissions::NextMission() {
    const int next = GetCurrentMissionIndex() + 1;
    // A finished mission's delayed banking holds it for a moment; only an idle one is reused.
    if (spare && spare.use_count() == 1) {
        spare->controller = controller;
        spare->Begin(next);
        std::swap(mission, spare);
    } else {
        spare = std::move(mission);
        mission = std::make_shared<Mission>(controller, next);
    }
    Save();
}

void ConMissions::SkipMission() {
    skipped += 1;
    NextMission();
}

void ConMissions::Save() {
    Storage::SetInt(kIndex, GetCurrentMissionIndex() - 1);
    Storage::SetInt(kSkipped, skipped);
    Storage::Save();
}

int ConMissions::GetCurrentMissionIndex() const {
    return mission ? mission->GetIndex() : 1;
}

const std::string& ConMissions::GetCurrentMissionDescription() const {
    if (mission)
        mission->Describe(description, descriptionKey);
    else
        description.clear();
    return description;
}

int ConMissions::GetCompleteMissions() const {
    return GetCurrentMissionIndex() - skipped - 1;
}

}  // namespace Korvo::Application
