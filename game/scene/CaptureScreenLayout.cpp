#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "engine/core/UI.h"
#include "framework/audio/Sound.h"
#include "framework/pages/Button.h"
#include "game/core/Controller.h"
#include "game/scene/OverlayPages.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/Tuning.h"
#include "game/screens/Capture.h"
#include "game/screens/CapturePreview.h"
#include "game/screens/CaptureScreen.h"

namespace Korvo::Application::Scene {

using Engine::Color;
using Engine::GameObject;
using Korvo::Entities::Button;
using S = ScreenStyle;
namespace T = Tuning::Screens;

namespace {
constexpr Engine::Vector2 kBottom{0.5f, 0}, kMiddle{0.5f, 0.5f};

Korvo::Capture* Recorder(Controller* controller) {
    if (!controller || !controller->cameraMain) return nullptr;
    GameObject& camera = controller->cameraMain->GetGameObject();
    auto& capture = camera.AddComponent<Korvo::Capture>();
    capture.frames = T::captureFrames;
    capture.time = T::captureTime;
    capture.width = T::captureWidth;
    capture.height = T::captureHeight;
    return &capture;
}
}  // namespace

Screens::Capture& BuildCaptureScreen(GameObject& canvas, Controller* controller, const ScreenKit& kit) {
    auto& screen = S::Page<Screens::Capture>(canvas, "Capture", controller);
    GameObject& page = screen.GetGameObject();
    Screens::Capture* c = &screen;

    // Over the finish screen it comes from, so the card stands alone; takes the pointer too.
    S::Veil(page, "Veil", T::pauseVeil);

    // Behind the card: a slow fan of rays and a soft glow.
    GameObject& rays = S::Sprite(page, "Rays", "rays", {1100, 1100}, Color{1, 1, 1, 0.35f});
    S::Place(rays, kMiddle, {0, 200}, {1100, 1100});
    screen.decoration1 = &rays.AddComponent<Korvo::Node>();
    screen.decoration1->autocreate = true;
    GameObject& glow = S::Sprite(page, "Glow", "glow", {900, 900}, Color{1, 0.85f, 0.4f, 0.5f});
    S::Place(glow, kMiddle, {0, 200}, {900, 900});
    screen.decoration2 = &glow.AddComponent<Korvo::Node>();
    screen.decoration2->autocreate = true;

    // The card: a white frame with the replay in it and its name on a ribbon.
    GameObject& card = S::Place(S::Object(page, "Card"), kMiddle, {0, 200}, {540, 900});
    S::Picture(S::Stretch(S::Object(card, "Frame")), "card_normal");
    GameObject& window = S::Place(S::Object(card, "Replay"), kMiddle, {0, 24}, {440, 782});
    auto& replay = window.AddComponent<Engine::Image>();
    replay.color = Color::White();
    replay.raycastTarget = false;
    auto& preview = window.AddComponent<Korvo::CapturePreview>();
    preview.capture = Recorder(controller);
    GameObject& tag = S::Sprite(card, "Tag", "ribbon", {520, 108});
    S::Place(tag, kMiddle, {0, -420}, {520, 108});
    S::Label(S::Place(S::Object(tag, "Label"), kMiddle, {0, 6}, {360, 76}), "Text", "REPLAY", 52,
             Color::White(), true);
    screen.element = &S::Group(card);

    Button& share = S::Button(page, "Share", "button_green", {520, 170}, kit.click);
    S::Place(share.GetGameObject(), kBottom, {0, 350}, {520, 170});
    S::Icon(share.GetGameObject(), "share", 80, {-170, 8});
    S::Label(S::Place(S::Object(share.GetGameObject(), "Label"), kMiddle, {45, 8}, {330, 110}), "Text",
             "SHARE", 70, Color::White(), true);
    share.pointerClick.push_back([c] { c->OnAction(); });
    screen.buttons.action = &share;

    Button& close = S::Button(page, "Close", "white", {420, 110}, kit.click);
    S::Place(close.GetGameObject(), kBottom, {0, 400}, {420, 110});
    close.GetGameObject().GetComponent<Engine::Image>()->color = Color{1, 1, 1, 0};
    close.buttonSprites.onPointerDown = nullptr;
    S::Label(close.GetGameObject(), "Label", "NO THANKS", 64, Color{1, 1, 1, 0.85f}, true);
    close.pointerClick.push_back([c] { c->OnClose(); });
    screen.keys.back = &close;
    screen.buttons.close = &close;

    // The camera's flash over everything on the page.
    GameObject& flash = S::Stretch(S::Object(page, "Flash"));
    auto& white = flash.AddComponent<Engine::Image>();
    white.color = Color::White();
    white.raycastTarget = false;
    screen.background = &flash.AddComponent<Korvo::Node>();

    auto& sound = page.AddComponent<Engine::AudioSource>();
    sound.playOnAwake = false;
    sound.SetClip(Korvo::Audio::Sound::Clip("Sounds/capture"));
    screen.audio.capture = &sound;
    return screen;
}

}  // namespace Korvo::Application::Scene
