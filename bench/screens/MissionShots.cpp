// Pictures of the missions panel on the finish screen (with and without its skip offer) and of
// the mission-reward popup, in the real game scene at 540 x 960.
//   velmora_mission_shots OUTDIR [LANGUAGE]
#include <cstdio>

#include "bench/support/ShotSession.h"
#include "framework/utils/Storage.h"
#include "game/core/BcData.h"
#include "game/core/ConMissions.h"
#include "game/core/Controller.h"
#include "game/screens/Finish.h"
#include "game/screens/Menu.h"

namespace {
using namespace Korvo::Application;

// Mission 1 as stored: `attempts` games already played at it.
void Put(Mission::Type type, Mission::Behaviour behaviour, int complete, int games, int attempts) {
    auto key = [](const char* f) { return Mission::Key(1, f); };
    Korvo::Storage::SetInt(Mission::Key(1), 1);
    Korvo::Storage::SetInt(key("type"), int(type));
    Korvo::Storage::SetInt(key("behaviour"), int(behaviour));
    Korvo::Storage::SetInt(key("state"), int(Mission::State::NORMAL));
    Korvo::Storage::SetInt(key("values.complete"), complete);
    Korvo::Storage::SetInt(key("values.games"), games);
    Korvo::Storage::SetInt(key("values.attempts"), attempts);
    Korvo::Storage::SetInt(key("values.currency"), 40);
    Korvo::Storage::SetInt(ConMissions::kIndex, 0);
}
}  // namespace

int main(int argc, char** argv) {
    // The desktop's stand-in for the finish screen's video element would cover the panel.
    Bench::ShotSession session(argc, argv, "velmora_mission_shots", [](App::Options& o) { o.noAds = true; });
    if (!session.Ready()) return session.ExitCode();
    Controller& c = session.Controller();
    auto run = [&](double seconds) { session.Run(int(seconds * 60)); };
    auto shot = [&](const char* name) { session.Shot(name); };
    ConMissions& missions = *c.controllers.mission;
    run(0.5);
    // A jump mission on its fifth attempt: the panel, then its skip offer.
    Put(Mission::Type::JUMP, Mission::Behaviour::GAMES, 120, 3, 4);
    missions.Load();
    c.screens.menu->OnStartTap();
    run(1.5);
    missions.OnJump(25);
    c.counter->values.score.current = 120;
    c.ChangeState(Controller::LOSE, 0);
    run(1.2);
    shot("missions_panel");
    run(2.5);
    shot("missions_skip");
    // A completed mission: the reward popup, centred with its coin, then with its close button.
    c.screens.finish->OnRestart();
    run(0.7);
    missions.OnJump(200);
    c.counter->values.score.current = 120;
    c.ChangeState(Controller::LOSE, 0);
    run(1.5);
    shot("mission_reward");
    run(0.6);
    shot("mission_reward_burst");
    run(1.5);
    shot("mission_reward_close");
    std::printf("state %d mission %d\n", int(c.state), missions.GetCurrentMissionIndex());
    return 0;
}
