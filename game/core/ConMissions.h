#pragma once
// The missions controller: owns the one current mission, forwards the game's events to it while
// a run plays, and moves on to the next mission when one is completed or skipped.
#include <cstdint>
#include <memory>
#include <string>

#include "game/core/Entity.h"
#include "game/core/Mission.h"

namespace Korvo::Application {

class ConMissions : public Entity {
public:
    static constexpr const char* kIndex = "missions.index";
    static constexpr const char* kSkipped = "missions.skipped";

    int32_t skipped = 0;

    virtual void OnMenu();
    virtual void OnGame();
    virtual void OnFinish();
    virtual void OnCurrency(int value);
    virtual void OnScore(int value);
    virtual void OnJump(int value);
    virtual void OnBoost(int value);
    virtual void NextMission();
    virtual void SkipMission();
    virtual void Save();
    virtual Mission* GetCurrentMission() const { return mission.get(); }
    virtual int GetCurrentMissionIndex() const;
    // Written into a buffer the controller keeps; valid until the next call.
    virtual const std::string& GetCurrentMissionDescription() const;
    // Missions completed; skipped ones do not count.
    virtual int GetCompleteMissions() const;

    // Reads the stored position and loads the current mission (what the start hook does).
    void Load();
    // Whether the current mission is COMPLETE.
    bool IsComplete() const;

protected:
    void OnStart() override;

private:
    bool Playing() const;
    // Shared: a finished mission's delayed banking may outlive its turn as the current one.
    std::shared_ptr<Mission> mission;
    // The mission before, made the next one again once nothing holds it any more.
    std::shared_ptr<Mission> spare;
    mutable std::string description, descriptionKey;
};

}  // namespace Korvo::Application
