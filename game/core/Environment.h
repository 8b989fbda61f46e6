#pragma once
// Turns each state change into actions: places the world and the camera, resets the track,
// starts and stops the ball, generator, steering and counters, shows the state's screen and
// routes the end of a run. Also owns the world's colours, the music clip and the speed lines.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/Entity.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Korvo::Application {

class UICorlorController;

class Environment : public Entity {
public:
    struct Audio {
        Engine::AudioSource* menu = nullptr;
    };
    struct Scheme {
        float hue = 0;
        float saturation = 0;
        float value = 0;
    };
    struct Index {
        int32_t selectBall = 0;
        int32_t selectPlate = 0;
        int32_t ball = 0;  // the ball of this run
        int32_t plate = 0;
    };

    static constexpr int kRandomBall = 2001;
    static constexpr int kLastRewardLevel = 23;
    static constexpr int kReviveScore = 200;
    static constexpr int kMaxRevives = 2;
    static constexpr float kNewBallWait = 120;
    static constexpr float kFieldOfView = 70;

    Korvo::Node* background = nullptr;
    Korvo::Node* foreground = nullptr;
    Korvo::Node* control = nullptr;
    Korvo::Node* parent = nullptr;  // every track piece hangs here
    Audio audio;
    Scheme schemeBackground;
    Scheme schemeElements;
    Index index;
    std::vector<Engine::Color> colors;  // backgrounds of colour scheme 4
    int32_t colorIndex = 0;
    UICorlorController* uiColorController = nullptr;
    int32_t musicIndex = 0;

    virtual void OnMenu();
    virtual void OnReady();
    virtual void OnGame();
    virtual void OnFinish();
    virtual void OnRevive();
    virtual void OnStore();
    virtual void OnRent() {}
    virtual void OnMore();
    virtual void OnWheel();
    virtual void OnPromotion();
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnLose();
    virtual void OnWin();
    virtual void OnBest();
    virtual void OnMissionComplete();
    virtual void Reset();
    virtual void UpdateIndexes();
    virtual void UpdateParticles();
    virtual void UpdateMenu();
    virtual void UpdateGame();
    virtual void UpdateColor();
    virtual void ChangeBgm();
    // The level's track in place of the menu's, when a run starts; nothing when it is on.
    void LevelBgm();
    virtual void ChangeGameType(int type);

    // The state after a lost run, once the in-game screen has hidden; NONE when the mission
    // reward popup leads on instead.
    int NextAfterLose() const;
    // "bgm/bj0" .. "bgm/bj3" for a level.
    static const char* MusicPath(int level);
    // The menu's own, calmer track.
    static constexpr const char* kMenuMusic = "bgm/menu";
    // Speed lines for a ball speed: none up to 50, then one more per 50.
    static int SpeedLines(float speed);

private:
    void PlaceCamera();
    void ShowFinish();
    void RouteAfterLose();
    void RouteAfterWin();
    bool MissionComplete() const;
    void ShowMissionReward();
    void SpawnSpeedLine(bool boosted);

    // The level's clip, or the menu's in MENU (the level's when the menu has none).
    const std::shared_ptr<const Engine::AudioClip>& MusicClip(bool menu);
    std::array<std::shared_ptr<const Engine::AudioClip>, 5> musicClips;  // loaded once each; the menu's last
};

}  // namespace Korvo::Application
