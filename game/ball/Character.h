#pragma once
// The player's ball. Its forward speed is imposed each frame from `speed`; gravity keeps the
// height except in tunnels and after the finish. The pieces it touches set `speed` and decide
// the end of a run.
#include <array>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Physics.h"
#include "engine/core/Rendering.h"
#include "framework/audio/AudioState.h"
#include "game/ball/Ball.h"

namespace Engine {
class AudioSource;
class Collider;
}  // namespace Engine

namespace Korvo::Application {

class Boost;
class Coin;
class ConMissions;
class Disk;
class FinishPlate;
class Roller;
class Trampoline;
class UVChainLightning;
namespace Entities {
class Plate;
}

class Character : public Ball {
public:
    enum class EffType { NONE = 0, LIGHT = 1, FIRE = 2, TELEPORT = 3, SHUI = 4, SNOW = 5, EffCount = 6 };

    struct AudioSources {
        Engine::AudioSource* boost = nullptr;
        Engine::AudioSource* plate = nullptr;
        Engine::AudioSource* trampoline = nullptr;
    };
    struct AudioSourcesStates {
        Audio::State coin{0.8, 1.0};
    };

    AudioSources audioSources;
    AudioSourcesStates audioSourcesStates;
    // Follows the ball's position without turning; landing streaks hang from it.
    Korvo::Node* content = nullptr;
    // The landing ring.
    Korvo::Node* decoration = nullptr;
    Engine::ParticleSystem* fireParticles = nullptr;
    Engine::ParticleSystem* linghtParticles = nullptr;
    Engine::ParticleSystem* teleParticles = nullptr;
    Engine::ParticleSystem* shuiParticles = nullptr;
    Engine::ParticleSystem* snowParticles = nullptr;
    Engine::ParticleSystem* teleFollowParticles = nullptr;
    Engine::ParticleSystem* teleHitParticles = nullptr;
    Engine::TrailRenderer* trail1 = nullptr;
    Engine::TrailRenderer* trail2 = nullptr;
    UVChainLightning* uvLight1 = nullptr;
    UVChainLightning* uvLight2 = nullptr;
    UVChainLightning* uvLight3 = nullptr;
    double rotationDecreaseFactor = 0;
    double speedDecreaseFactor = 0;
    double speedStart = 0;
    double speedMin = 0;
    Engine::Vector3 spedV;
    double speed = 0;
    double rotation = 0;
    double trampoline = 0;
    bool ground = false;
    bool boost = false;
    bool hasEnd = false;
    bool hasBurn = false;
    int flyTime = 0;
    bool tunnel = false;
    bool isDangerDied = false;
    // Ball 2002's own model, shown instead of the mesh.
    Korvo::Node* tuzi = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    Engine::ParticleSystem* psTuziStar = nullptr;
    Engine::ParticleSystem* followParticles = nullptr;
    Engine::ParticleSystem* flyParticles = nullptr;
    Engine::ParticleSystem* hitParticles = nullptr;
    EffType effType = EffType::NONE;

    static constexpr int kTuziBall = 2002;
    static constexpr std::array<int, 8> lightIds{2003, 2010, 2014, 2018, 4001, 4010, 5001, 5011};
    static constexpr std::array<int, 8> fireIds{2005, 2015, 2022, 4002, 4009, 5002, 5006, 5007};
    static constexpr std::array<int, 8> teleIds{2006, 2007, 2011, 2012, 2017, 2023, 4004, 5004};
    static constexpr std::array<int, 7> waterIds{2004, 2008, 2013, 4003, 5008, 5003, 5005};
    static constexpr std::array<int, 6> snowIds{2009, 2019, 2020, 5012, 5009, 5010};

    // Engine contact callbacks: dispatch on the other object's tag.
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    virtual void OnCollisionEnterWithSlop();
    virtual void OnCollisionEnterWithTunnel();
    virtual void OnCollisionEnterWithDanger();
    virtual void OnCollisionEnterWithBEGIN();
    virtual void OnCollisionEnterWithDisk(Disk& disk);
    virtual void OnCollisionEnterWithRoller(Roller& roller);
    virtual void OnCollisionExitWithSlop();
    virtual void OnCollisionExitWithTunnel();
    virtual void OnCollisionExitWithBegin();
    virtual void OnCollisionExitWithDisk();
    virtual void OnCollisionExitWithRoller();
    virtual void OnTriggerEnterWithPlate(Entities::Plate& plate);
    virtual void OnTriggerEnterWithTrampoline(Trampoline& trampoline);
    virtual void OnTriggerEnterWithBoost(Boost& boost);
    virtual void OnTriggerEnterWithCoin(Coin& coin);
    virtual void OnTriggerEnterWithFinishPlate(FinishPlate& finish);
    virtual void OnTriggerExitWithPlate();
    virtual void OnTriggerExitWithFinishPlate();
    virtual void OnTriggerExitWithJump();

    virtual void OnGround(bool ground);
    virtual void OnMenu() {}
    // Not called by the game: makes the ball and holds it still.
    virtual void OnReady();
    virtual void OnGame();
    virtual void OnLose();
    virtual bool GetBoost() { return boost; }
    virtual void UpdateTexture();
    virtual void UpdateMenu() {}
    virtual void UpdateGame();
    virtual void UpdateRotation();
    virtual void UpdateContent();
    virtual void StartBurn();
    virtual void StopFlyBurn();

    // Once the level's distance is covered, an end of the run is a win.
    bool IsLevelCovered() const;
    // Asks for GAMEWIN or LOSE by the distance rule.
    void EndRun();
    // True once the ball has dropped below all the track laid so far.
    bool IsFallen() const;

    void Update() override;

    static bool Carries(std::span<const int> ids, int ball);

protected:
    void OnCreate() override;
    void OnDestroy() override;

    // The missions, when the scene has them.
    ConMissions* Missions() const;
    enum class MissionEvent { CURRENCY, JUMP, BOOST };
    void TellMissions(MissionEvent event) const;
    void SpawnStreak();
    void SetTuziTilt(double degrees);
    void ShowTrails(bool shown);
};

}  // namespace Korvo::Application
