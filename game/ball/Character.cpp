#include "game/ball/Character.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/audio/Sound.h"
#include "framework/audio/Vibration.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/helpers/NodePhysics.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/node/Pool.h"
#include "framework/utils/Math.h"
#include "game/ball/UVChainLightning.h"
#include "game/core/BcData.h"
#include "game/core/ConMissions.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"
#include "game/core/Environment.h"
#include "game/track/Boost.h"
#include "game/track/CharacterDecoration3.h"
#include "game/track/Coin.h"
#include "game/track/Disk.h"
#include "game/track/Entities/Plate.h"
#include "game/track/FinishPlate.h"
#include "game/track/Generator.h"
#include "game/track/Generators/Plate.h"
#include "game/track/Roller.h"
#include "game/track/Trampoline.h"

namespace Korvo::Application {

using Engine::Tween::Ease;
using State = Controller::State;

namespace {

constexpr std::string_view kLanding = "animation";
constexpr std::string_view kCameraBoost = "animation.boost";
constexpr std::string_view kCameraTrampoline = "animation.trampoline";

void Activate(Engine::ParticleSystem* ps, bool on) {
    if (ps) ps->GetGameObject().SetActive(on);
}

void StopAndHide(Engine::ParticleSystem* ps) {
    if (!ps) return;
    ps->Stop(true, true);
    ps->GetGameObject().SetActive(false);
}

// The parent's component of type T, for colliders that sit on a child of their piece.
template <class T>
T* OnParent(const Engine::GameObject& child) {
    Engine::Transform* parent = child.GetTransform().GetParent();
    return parent ? parent->GetGameObject().GetComponent<T>() : nullptr;
}

}  // namespace

bool Character::Carries(std::span<const int> ids, int ball) {
    return std::find(ids.begin(), ids.end(), ball) != ids.end();
}

// Creation and skin.

void Character::OnCreate() {
    Ball::OnCreate();
    hasEnd = false;
    hasBurn = false;
    flyTime = 0;
    tunnel = false;
    isDangerDied = false;
    ground = false;
    followParticles = nullptr;
    flyParticles = nullptr;
    hitParticles = nullptr;
    effType = EffType::NONE;
    rotation = 0;
    trampoline = 0;
    speed = 0;
    boost = true;
    Node_Scale::SetScale(this, 1);
    Node_Position::SetPosition(this, 0, 0, 0);
    Node_Rotation::SetRotation(this, Engine::Vector3{0, 0, 0});
    UpdateTexture();
    OnGround(false);
}

void Character::UpdateTexture() {
    const int b = controller && controller->environment ? controller->environment->index.ball : 0;
    Node_Misc::SetTexture(this, "Balls/" + std::to_string(b));

    const bool tuziBall = b == kTuziBall;
    if (meshRenderer) meshRenderer->SetEnabled(!tuziBall);
    if (tuzi) {
        if (tuziBall)
            tuzi->Create(true);
        else
            tuzi->Destroy(true);
    }

    StopAndHide(flyParticles);
    StopAndHide(followParticles);
    StopAndHide(hitParticles);
    flyParticles = followParticles = hitParticles = nullptr;

    if (tuziBall) {
        flyParticles = psTuziStar;
        Activate(flyParticles, true);
    }
    if (Carries(lightIds, b)) {
        effType = EffType::LIGHT;
        flyParticles = linghtParticles;
        Activate(flyParticles, true);
        return;
    }
    if (tuziBall) return;

    if (Carries(fireIds, b)) {
        effType = EffType::FIRE;
        flyParticles = fireParticles;
    } else if (Carries(teleIds, b)) {
        effType = EffType::TELEPORT;
        flyParticles = teleParticles;
        followParticles = teleFollowParticles;
        hitParticles = teleHitParticles;
        Activate(followParticles, true);
        Activate(hitParticles, true);
        if (followParticles) followParticles->Play(true);
    } else if (Carries(waterIds, b)) {
        effType = EffType::SHUI;
        flyParticles = shuiParticles;
    } else if (Carries(snowIds, b)) {
        effType = EffType::SNOW;
        flyParticles = snowParticles;
    }
    Activate(flyParticles, true);
}

void Character::OnDestroy() {
    Ball::OnDestroy();
    if (tuzi) tuzi->Destroy(true);
    StopAndHide(flyParticles);
    StopAndHide(followParticles);
    StopAndHide(hitParticles);
}

// Run start and end.

void Character::OnReady() {
    Create(true);
    Node_Physics::SetSimulate(this, false);
}

void Character::OnGame() {
    Create(true);
    Node_Physics::SetSimulate(this, true);
    speed = speedStart;
    rotation = 20;
    if (Korvo::Node* camera = controller ? controller->cameras.main : nullptr) {
        Tweener_Camera::Field(camera, 1.5, 60).SetEase(Ease::OutSine);
        camera->Sequence();
    }
}

void Character::OnLose() {
    Vibration::Vibrate(Vibration::Style::LIGHT);
    Tweener_Scale::Scale(this, 0.1, 0);
    Tweener_Misc::Finish(this, [this] { Destroy(true); });
    Sequence();
}

// Per frame.

void Character::UpdateGame() {
    const Engine::Vector3 v = Node_Physics::GetVelocity(this);
    if (hasEnd) {
        Node_Physics::SetVelocity(this, v.x, -100, speed);
    } else if (tunnel) {
        Node_Physics::SetVelocity(this, v.x, -40, speed);
    } else {
        const double lift = Math::Lerp(0.0f, -0.01f, float(trampoline));
        const double push = Math::Lerp(0.0f, 40.0f, float(trampoline));
        Node_Physics::SetVelocity(this, v.x, v.y + lift, speed + push);
    }
    spedV = Node_Physics::GetVelocity(this);
    trampoline -= 0.01;
    rotation = spedV.z;
    if (!ground) speed = std::max(speedMin, speed - speedDecreaseFactor);
    if (IsFallen()) EndRun();
}

void Character::Update() {
    Ball::Update();
    if (pause.state) return;
    UpdateRotation();
    UpdateContent();
    if (flyTime > 0) {
        flyTime += 1;
        if (flyTime >= 41) StartBurn();
        SetTuziTilt(flyTime > 54 ? 80 : flyTime + 25);
    }
}

void Character::UpdateRotation() {
    Engine::Transform& t = GetTransform();
    const float degrees = float(std::max(0.0, rotation));
    if (degrees > 0)
        t.SetRotation(Engine::Quaternion::AngleAxis(degrees, Engine::Vector3::Right()) * t.GetRotation());
    rotation -= rotationDecreaseFactor;
}

void Character::UpdateContent() {
    if (content) content->GetTransform().SetPosition(GetTransform().GetPosition());
}

// Flight effect.

void Character::StartBurn() {
    if (hasBurn) return;
    hasBurn = true;
    if (!flyParticles) return;
    flyParticles->Play(true);
    ShowTrails(false);
}

void Character::StopFlyBurn() {
    flyTime = 0;
    SetTuziTilt(25);
    if (!hasBurn) return;
    if (effType == EffType::LIGHT) {
        for (UVChainLightning* bolt : {uvLight1, uvLight2, uvLight3})
            if (bolt) bolt->StartLight(this);
    }
    hasBurn = false;
    if (flyParticles) flyParticles->Stop(true);
    if (hitParticles) hitParticles->Play(true);
    ShowTrails(true);
}

void Character::SetTuziTilt(double degrees) {
    if (tuzi) Node_Rotation::SetRotation(tuzi, degrees, 0, 0);
}

void Character::ShowTrails(bool shown) {
    for (Engine::TrailRenderer* trail : {trail1, trail2}) {
        if (!trail) continue;
        // A trail shown again starts at the ball, not where it was hidden.
        if (shown && !trail->IsEnabled()) trail->Clear();
        trail->SetEnabled(shown);
    }
}

// Ground.

void Character::OnGround(bool value) {
    ground = value;
    StopFlyBurn();
    if (!ground) {
        flyTime = 1;
        StopTween(kLanding);
        return;
    }
    boost = false;

    if (decoration && !decoration->states.create) {
        decoration->Create(true);
        Node_Scale::SetScale(decoration, 0.2);
        Node_Color::SetFade(decoration, 1);
        Tweener_Scale::Scale(decoration, 0.13, 2);
        decoration->Sequence();
        Tweener_Color::Fade(decoration, 0.13, 0.1);
        Korvo::Node* ring = decoration;
        Tweener_Misc::Finish(decoration, [ring] { ring->Destroy(true); });
        decoration->Sequence();
    }

    // One stream of streaks at a time, however many surfaces report a landing.
    StopTween(kLanding);
    Tweener_Delay::Delay(this, 0.05);
    Tweener_Misc::Finish(this, [this] { SpawnStreak(); });
    Tweener_Misc::Loops(this);
    Tweener_Misc::Name(this, kLanding);
    Sequence();

    if (Korvo::Node* camera = controller ? controller->cameras.main : nullptr) {
        if (auto s = camera->GetTween(kCameraBoost)) s.SetTimeScale(10);
        if (auto s = camera->GetTween(kCameraTrampoline)) s.SetTimeScale(10);
    }
}

void Character::SpawnStreak() {
    Pool* streaks = controller && controller->elements ? controller->elements->characterDecoration3 : nullptr;
    if (!streaks || !content) return;
    auto* streak = streaks->Create<CharacterDecoration3>();
    if (!streak) return;
    Node_Misc::SetParent(streak, content, false);
    const Engine::Vector3 d{Math::Random(-0.25, 0.25), -1, 0};
    if (Korvo::Node* element = streak->element) {
        element->StopTweens(true);
        Node_Scale::SetScale(element, 0.5, Math::Random(1.0, 3.0), 1);
    }
    Node_Position::SetPosition(streak, 0, 0, 0.5);
    Node_Rotation::SetRotation(streak, Math::Rad2Deg(Math::Atan2(d.y, d.x)) + 90);
    Tweener_Move::MoveBy(streak, 1, 10 * d.x, 10 * d.y, 10 * d.z);
    Tweener_Misc::Finish(streak, [streak] { streak->Destroy(true); });
    streak->Sequence();
}

// Contacts.

void Character::OnCollisionEnter(const Engine::Collision& collision) {
    if (!collision.gameObject) return;
    const Engine::GameObject& other = *collision.gameObject;
    const std::string& tag = other.GetTag();
    if (tag == "SLOP") {
        OnCollisionEnterWithSlop();
    } else if (tag == "TUNNEL") {
        OnCollisionEnterWithTunnel();
    } else if (tag == "DANGER") {
        OnCollisionEnterWithDanger();
    } else if (tag == "BEGIN") {
        OnCollisionEnterWithBEGIN();
    } else if (tag == "DISK") {
        if (Disk* disk = OnParent<Disk>(other)) OnCollisionEnterWithDisk(*disk);
    } else if (tag == "ROLLER") {
        if (Roller* roller = OnParent<Roller>(other)) OnCollisionEnterWithRoller(*roller);
    }
}

void Character::OnCollisionExit(const Engine::Collision& collision) {
    if (!collision.gameObject) return;
    const std::string& tag = collision.gameObject->GetTag();
    if (tag == "SLOP")
        OnCollisionExitWithSlop();
    else if (tag == "TUNNEL")
        OnCollisionExitWithTunnel();
    else if (tag == "BEGIN")
        OnCollisionExitWithBegin();
    else if (tag == "DISK")
        OnCollisionExitWithDisk();
    else if (tag == "ROLLER")
        OnCollisionExitWithRoller();
}

void Character::OnTriggerEnter(Engine::Collider& collider) {
    const Engine::GameObject& other = collider.GetGameObject();
    const std::string& tag = other.GetTag();
    if (tag == "PLATE") {
        if (auto* plate = other.GetComponent<Entities::Plate>()) OnTriggerEnterWithPlate(*plate);
    } else if (tag == "TRAMPOLINE") {
        if (auto* pad = other.GetComponent<Trampoline>()) OnTriggerEnterWithTrampoline(*pad);
    } else if (tag == "BOOST") {
        if (auto* pad = other.GetComponent<Boost>()) OnTriggerEnterWithBoost(*pad);
    } else if (tag == "COIN") {
        if (auto* coin = other.GetComponent<Coin>()) OnTriggerEnterWithCoin(*coin);
    } else if (tag == "FINISH") {
        if (auto* finish = other.GetComponent<FinishPlate>()) OnTriggerEnterWithFinishPlate(*finish);
    }
}

void Character::OnTriggerExit(Engine::Collider& collider) {
    const std::string& tag = collider.GetGameObject().GetTag();
    if (tag == "PLATE")
        OnTriggerExitWithPlate();
    else if (tag == "FINISH")
        OnTriggerExitWithFinishPlate();
    else if (tag == "JUMP")
        OnTriggerExitWithJump();
}

void Character::OnCollisionEnterWithSlop() {
    speed = 40;
    OnGround(true);
}

void Character::OnCollisionExitWithSlop() {
    OnGround(false);
}

void Character::OnCollisionEnterWithTunnel() {
    tunnel = true;
    speed = 33;
    OnGround(true);
}

void Character::OnCollisionExitWithTunnel() {
    tunnel = false;
    speed = 40;
    OnGround(false);
}

void Character::OnCollisionEnterWithBEGIN() {
    speed = 5;
}

void Character::OnCollisionExitWithBegin() {
    tunnel = false;
    OnGround(false);
}

void Character::OnCollisionEnterWithDisk(Disk& disk) {
    Node_Physics::SetVelocityY(this, Node_Physics::GetVelocityZ(this) * disk.jumpRate);
    speed = disk.GetSpeed();
    OnGround(true);
}

void Character::OnCollisionExitWithDisk() {
    OnGround(false);
}

void Character::OnCollisionEnterWithRoller(Roller& roller) {
    speed = roller.GetSpeed();
    OnGround(true);
    Node_Physics::SetVelocityY(this, -200);
    if (tuzi) Node_Rotation::SetRotation(tuzi, 35, 0, 0);
}

void Character::OnCollisionExitWithRoller() {
    OnGround(false);
}

void Character::OnCollisionEnterWithDanger() {
    if (isDangerDied) return;
    isDangerDied = true;
    EndRun();
}

void Character::OnTriggerEnterWithPlate(Entities::Plate& plate) {
    const double x = GetTransform().GetPosition().x;
    const double c = plate.GetTransform().GetPosition().x;
    const double w = 3 * Node_Scale::GetScaleX(&plate);
    if (x <= c - w + 0.1 || x >= c + w - 0.1) Node_Physics::SetVelocityY(this, 10);

    speed = plate.GetSpeed();
    OnGround(true);

    if (Pool* plates = controller && controller->elements ? controller->elements->plate : nullptr) {
        const int group = plate.GetIndex();
        for (Korvo::Node* node : plates->GetElements()) {
            if (!node->states.create) continue;
            auto* other = dynamic_cast<Entities::Plate*>(node);
            if (other && other->GetIndex() == group) other->StopTweens(true);
        }
    }
    Audio::Sound::Play(audioSources.plate);
}

void Character::OnTriggerExitWithPlate() {
    OnGround(false);
}

void Character::OnTriggerEnterWithTrampoline(Trampoline&) {
    OnGround(false);
    if (boost) speed += 10;
    const Engine::Vector3 v = Node_Physics::GetVelocity(this);
    Node_Physics::SetVelocity(this, v.x, speed * speed / 100 + v.y, v.z);
    trampoline = 1;
    speed = 0;

    Korvo::Node* camera = controller ? controller->cameras.main : nullptr;
    if (camera && !camera->GetTween(kCameraBoost)) {
        Tweener_Camera::Field(camera, 0.3, 70).SetEase(Ease::InSine);
        Tweener_Camera::Field(camera, 2, 60).SetEase(Ease::InOutSine);
        Tweener_Misc::Name(camera, kCameraTrampoline);
        camera->Sequence();
    }
    TellMissions(MissionEvent::JUMP);
    Audio::Sound::Play(audioSources.trampoline);
}

void Character::OnTriggerEnterWithBoost(Boost&) {
    speed += 20;
    boost = true;
    if (Korvo::Node* camera = controller ? controller->cameras.main : nullptr) {
        camera->StopTweens(true);
        Tweener_Camera::Field(camera, 0.3, 80).SetEase(Ease::InSine);
        Tweener_Camera::Field(camera, 5, 60).SetEase(Ease::InOutSine);
        Tweener_Misc::Name(camera, kCameraBoost);
        camera->Sequence();
    }
    TellMissions(MissionEvent::BOOST);
    Audio::Sound::Play(audioSources.boost);
}

void Character::OnTriggerEnterWithCoin(Coin& coin) {
    coin.Destroy(true);
    if (controller && controller->counter) controller->counter->OnGameCurrency(1);
    TellMissions(MissionEvent::CURRENCY);
    Audio::Sound::Play(coin.audioSources.coin, 1, audioSourcesStates.coin.Update(0.02));
}

void Character::OnTriggerExitWithJump() {
    const Engine::Vector3 v = Node_Physics::GetVelocity(this);
    const double z = std::clamp(double(v.z), 50.0, 80.0);
    speed = 0;
    Node_Physics::SetVelocity(this, v.x, 3 * z, 10);
    OnGround(false);
}

void Character::OnTriggerEnterWithFinishPlate(FinishPlate& finish) {
    speed = 5;
    OnGround(true);
    finish.PlayPsWin();
    if (hasEnd) return;
    hasEnd = true;
    Audio::Sound::Play(audioSources.plate);
    FinishPlate* plate = &finish;
    Tweener_Delay::Delay(this, 2);
    Tweener_Misc::Finish(this, [this, plate] {
        plate->HideTexture();
        if (controller) controller->ChangeState(State::GAMEWIN, 0);
    });
    Sequence();
}

void Character::OnTriggerExitWithFinishPlate() {
    OnGround(false);
}

// The end of a run.

bool Character::IsLevelCovered() const {
    if (!controller || !controller->counter) return false;
    const auto& values = controller->counter->values;
    return float(GetTransform().GetPosition().z) + values.charactorRevivePostionZ >= values.levelDistance;
}

void Character::EndRun() {
    if (controller) controller->ChangeState(IsLevelCovered() ? State::GAMEWIN : State::LOSE, 0);
}

bool Character::IsFallen() const {
    Generators::Plate* head =
        controller && controller->generator ? controller->generator->components.plate : nullptr;
    if (!head) return false;
    return GetTransform().GetPosition().y < head->position.y - 30;
}

ConMissions* Character::Missions() const {
    return controller ? controller->controllers.mission : nullptr;
}

void Character::TellMissions(MissionEvent event) const {
    ConMissions* missions = Missions();
    if (!missions) return;
    switch (event) {
        case MissionEvent::CURRENCY:
            missions->OnCurrency(1);
            break;
        case MissionEvent::JUMP:
            missions->OnJump(1);
            break;
        case MissionEvent::BOOST:
            missions->OnBoost(1);
            break;
    }
}

}  // namespace Korvo::Application
