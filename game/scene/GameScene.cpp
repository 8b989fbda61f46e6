#include "game/scene/GameScene.h"

#include <string>

#include "engine/assets/AssetCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/UI.h"
#include "engine/input/Input.h"
#include "framework/helpers/NodePhysics.h"
#include "framework/node/Pool.h"
#include "framework/pages/Button.h"
#include "framework/pages/ScreenBuilder.h"
#include "framework/utils/Settings.h"
#include "game/ball/Character.h"
#include "game/core/BcData.h"
#include "game/core/ConMissions.h"
#include "game/core/Control.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"
#include "game/core/Environment.h"
#include "game/core/UICorlorController.h"
#include "game/core/VirtualPointer.h"
#include "game/rewards/DisplayMissions.h"
#include "game/scene/BallModel.h"
#include "game/scene/MissionPages.h"
#include "game/scene/OverlayPages.h"
#include "game/scene/PageKeysWiring.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/RewardPages.h"
#include "game/scene/SharedMeshes.h"
#include "game/scene/StorePages.h"
#include "game/scene/TimedRewards.h"
#include "game/scene/TrackModels.h"
#include "game/scene/Tuning.h"
#include "game/screens/Finish.h"
#include "game/screens/Game.h"
#include "game/screens/Menu.h"
#include "game/screens/Ready.h"
#include "game/store/ConStore.h"
#include "game/store/StoreScreen.h"
#include "game/store/StoreStudio.h"
#include "game/track/Generator.h"

namespace Korvo::Application::Scene {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Korvo::Entities::ScreenBuilder;
namespace T = Tuning::Core;

template <class C>
C& Live(Engine::Scene& scene, const char* name, Transform* parent, Controller* controller) {
    auto& c = scene.CreateObject(name, parent).AddComponent<C>();
    c.autocreate = true;
    c.controller = controller;
    return c;
}

Korvo::Node& LiveNode(GameObject& object) {
    auto& n = object.AddComponent<Korvo::Node>();
    n.autocreate = true;
    return n;
}

Korvo::Pool* MakePool(Engine::Scene& scene, Transform* parent, const char* name, Engine::Prefab reference,
                      int reserve = 0) {
    auto& pool = scene.CreateObject(name, parent).AddComponent<Korvo::Pool>();
    pool.reference = std::move(reference);
    if (pool.reference) pool.Reserve(reserve);
    return &pool;
}

void BuildPools(Engine::Scene& scene, Transform* parent, Elements& e, Controller* c) {
    // Every copy's nodes get the controller, and copies of one model share its meshes. The track
    // pools are made at their peak up front (the most live at once over many autopilot runs up to
    // level 40, with some room), so a level never pays for new copies while it plays.
    // The one list of the track's pools: a new piece's pool is added here, and Elements' walks
    // (clear, pause, resume) follow.
    auto Track = [&](Korvo::Pool*& field, const char* name, Engine::Prefab builder, int reserve = 0) {
        field = e.Track(
            Scene::MakePool(scene, parent, name, Wired(SharedMeshes(std::move(builder)), c), reserve));
    };
    Track(e.decoration1, "decoration1", BuildDecoration1, 640);
    Track(e.decoration2, "decoration2", BuildDecoration2, 210);
    Track(e.decoration3, "decoration3", BuildDecoration3, 210);
    Track(e.decoration4, "decoration4", BuildDecoration4, 210);
    Track(e.decoration5, "decoration5", BuildDecoration5, 210);
    Track(e.plate, "plate", BuildPlate, 80);
    Track(e.boost, "boost", BuildBoost);
    Track(e.coin, "coin", BuildCoin, 160);
    Track(e.characterDecoration1, "characterDecoration1", BuildCharacterDecoration1);
    // Up to ⌈speed / 50⌉ lines a frame, each living 1.2 s; a lost run's fall peaks near 1,550.
    Track(e.characterDecoration2, "characterDecoration2", BuildCharacterDecoration2, 1600);
    Track(e.characterDecoration3, "characterDecoration3", BuildCharacterDecoration3, 28);
    // The coin popups' burst: its prefab and container are set by the promotion popup's builder.
    e.currency = Scene::MakePool(scene, parent, "currency", nullptr);
    Track(e.wheelParticle, "wheelParticle", BuildWheelParticle);
    Track(e.finishPlate, "finishPlate", BuildFinishPlate, 2);
    Track(e.tunnels, "tunnels", BuildTunnel, 16);
    Track(e.thinSlope, "thinSlope", BuildThinSlope, 10);
    Track(e.thinSlopeS, "thinSlopeS", BuildThinSlopeS, 12);
    Track(e.begin, "begin", BuildBeginTunnel, 2);
    Track(e.diskCircle, "diskCircle", BuildDiskCircle, 16);
    Track(e.diskDiamond, "diskDiamond", BuildDiskDiamond, 12);
    Track(e.diskTriangle, "diskTriangle", BuildDiskTriangle, 16);
    Track(e.rollerEnd, "rollerEnd", BuildRoller, 6);
}

// Coins ride on the pieces (up to five on a plate, eight in a tunnel, one a spot on slopes and
// rollers), the pieces on their parent and the speed lines on the camera: each list has room for
// the most it holds from the start, so none grows while a level plays.
void RoomForChildren(const Elements& e, Transform& pieces, Transform& camera) {
    for (Korvo::Pool* pool : {e.plate, e.tunnels, e.thinSlope, e.thinSlopeS, e.rollerEnd}) {
        for (Korvo::Node* n : pool->GetElements()) {
            Transform& t = n->GetTransform();
            t.ReserveChildren(2 * t.ChildCount() + 8);
        }
    }
    size_t copies = 0;
    for (Korvo::Pool* pool : e.TrackPools()) copies += pool->GetElements().size();
    pieces.ReserveChildren(pieces.ChildCount() + copies);
    camera.ReserveChildren(camera.ChildCount() + e.characterDecoration2->GetElements().size());
}

void Light(Engine::Scene& scene) {
    auto& rs = scene.GetRenderSettings();
    rs.fog = true;
    rs.fogStart = T::fogStart;
    rs.fogEnd = T::fogEnd;
    rs.fogColor = Color{0, 0, 0, 1};
    rs.lightDirection = {T::lightDirection[0], T::lightDirection[1], T::lightDirection[2]};
    rs.lightColor = Color{T::lightColor[0], T::lightColor[1], T::lightColor[2], 1};
    rs.ambientLight = Color{T::ambientLight[0], T::ambientLight[1], T::ambientLight[2], 1};
}

template <class Page>
Page& MakePage(GameObject& canvas, const char* name, Controller* controller) {
    auto& o = canvas.GetScene().CreateUIObject(name, &canvas.GetTransform());
    ScreenBuilder::Rect(o).Stretch();
    auto& page = o.AddComponent<Page>();
    page.controller = controller;
    return page;
}

float ScaleFor(float width) {
    return width > 0 ? width * T::dragShareToCross / T::trackCrossing : T::scale;
}

}  // namespace

namespace {

// The controller and the subsystems without a place in the world: settings, counters, the
// store's catalogue, the applications and the missions.
Controller& BuildHub(Engine::Scene& scene, Transform* top, GameScene& g) {
    auto& controller = scene.CreateObject("Controller", top).AddComponent<Controller>();
    controller.autocreate = true;
    g.controller = &controller;
    Controller* c = &controller;
    scene.CreateObject("Settings", top).AddComponent<Korvo::Settings>().controller = c;

    g.counter = &Live<BcData>(scene, "Counter", top, c);

    // The catalogue is read and checked now: a bad document stops the start before any frame.
    auto& store = Live<ConStore>(scene, "Store", top, c);
    store.Load();
    controller.controllers.store = &store;
    g.store = &store;
    BuildApplications(scene, top, c);
    // The current mission is loaded now, so the store and the routes can ask before a frame.
    auto& missions = Live<ConMissions>(scene, "Missions", top, c);
    missions.Load();
    controller.controllers.mission = &missions;
    return controller;
}

// The environment with its piece parent, music and colours; the pools; the camera rig.
void BuildWorld(Engine::Scene& scene, Transform* top, Controller& controller, GameScene& g) {
    Controller* c = &controller;
    auto& environment = Live<Environment>(scene, "Environment", top, c);
    g.environment = &environment;
    environment.parent = &LiveNode(scene.CreateObject("Pieces", top));
    auto& music = environment.GetGameObject().AddComponent<Engine::AudioSource>();
    music.SetLoop(true);
    music.playOnAwake = false;
    environment.audio.menu = &music;
    for (unsigned rgb : T::schemeBackgrounds) environment.colors.push_back(Color::Hex(rgb));

    auto& colours = scene.CreateObject("Colours", top).AddComponent<UICorlorController>();
    colours.controller = c;
    for (unsigned rgb : T::schemeInterface) colours.colors.push_back(Color::Hex(rgb));
    environment.uiColorController = &colours;

    // Pools: copies hang from the root and attach themselves to the piece parent.
    GameObject& pools = scene.CreateObject("Elements", top);
    auto& elements = pools.AddComponent<Elements>();
    BuildPools(scene, &pools.GetTransform(), elements, c);
    g.elements = &elements;

    // The camera rig follows the ball; the main camera looks down the course from behind it.
    auto& rig = scene.CreateObject("CameraRig", top);
    controller.cameras.parent = &LiveNode(rig);
    auto& cameraObject = scene.CreateObject("MainCamera", &rig.GetTransform());
    controller.cameras.main = &LiveNode(cameraObject);
    cameraObject.GetTransform().SetLocalPosition({0, T::cameraHeight, T::cameraBack});
    cameraObject.GetTransform().SetLocalEulerAngles({T::cameraPitch, 0, 0});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.fieldOfView = Environment::kFieldOfView;
    camera.farClipPlane = T::cameraFar;
    camera.backgroundColor = Color{0, 0, 0, 1};
    controller.cameraMain = &camera;
    g.camera = &camera;
    RoomForChildren(elements, environment.parent->GetTransform(), cameraObject.GetTransform());
    // The pieces change pictures with the colour scheme and the store shows each ball it unlocks:
    // those pictures are looked up now rather than in the frame that first shows one.
    if (Engine::AssetCache* assets = Engine::Services::Current().assets) {
        assets->LoadFolder("Plates");
        assets->LoadFolder("Balls");
    }
}

// The generator, the ball and the steering.
void BuildPlay(Engine::Scene& scene, Transform* top, Controller* c, GameScene& g) {
    Generator& generator = BuildGenerator(scene, top, c);
    generator.GetGameObject().SetActive(true);
    g.generator = &generator;

    Character& ball = BuildBall(scene, top);
    ball.controller = c;
    ball.GetGameObject().SetActive(true);
    g.character = &ball;

    auto& control = Live<Control>(scene, "Control", top, c);
    control.scale = ScaleFor(c->GetWidth());
    control.factor = T::factor;
    control.elementPositionRange = T::elementPositionRange;
    control.cameraPositionRange = T::cameraPositionRange;
    control.cameraPositionFactor = T::cameraPositionFactor;
    g.control = &control;
}

// The touch area under the pages, which steers and starts, and the keys and pad feeding it as
// a finger.
void BuildTouch(Engine::Scene& scene, Transform* top, GameObject& canvas, Controller* c, GameScene& g) {
    Control& control = *g.control;
    GameObject& area = ScreenBuilder::Panel(canvas, "TouchArea", Color{0, 0, 0, 0});
    ScreenBuilder::Rect(area).Stretch();
    auto& touch = area.AddComponent<Korvo::Entities::Button>();
    touch.autocreate = true;
    touch.pointerDown.push_back([c, &control](const Engine::PointerEventData& pointer) {
        // Steering first: a finger that starts the run from the menu is not a drag in it.
        control.OnPointerDown(pointer);
        // The course itself is the menu's start control and the ready prompt's.
        if (c->state == Controller::MENU && c->screens.menu)
            c->screens.menu->OnStartTap();
        else if (c->state == Controller::READY && c->screens.ready)
            c->screens.ready->OnTouch();
    });
    touch.pointerMove.push_back(
        [&control](const Engine::PointerEventData& pointer) { control.OnPointerMove(pointer); });
    touch.pointerUp.push_back([&control](const Engine::PointerEventData&) { control.OnPointerUp(); });
    g.touchArea = &touch;
    // In a wide window the side bars are course too while a run is on; on the other pages a
    // press there is on nothing.
    if (Engine::Input* input = Engine::Services::Current().input)
        input->SetOutside([c, &area]() { return c->state == Controller::GAME ? &area : nullptr; });

    auto& keys = Live<VirtualPointer>(scene, "VirtualPointer", top, c);
    keys.touchArea = &touch;
    keys.speed = T::keySteerSpeed;
    g.virtualPointer = &keys;
}

// Every screen and popup, in drawing order, over a shared backdrop; the restart flash goes
// over everything.
void BuildPages(Engine::Scene& scene, Transform* top, GameObject& canvas, Controller& controller,
                GameScene& g) {
    Controller* c = &controller;
    ScreenKit kit = BuildScreenBackdrop(canvas, c);
    g.environment->background = kit.background;
    g.environment->foreground = kit.foreground;
    controller.screens.game = &BuildGameScreen(canvas, c, kit);
    controller.screens.ready = &BuildReadyScreen(canvas, c, kit);
    // The store before the menu and the finish screen, which offer it once it exists; its
    // studio draws a picture for every ball card and for each of the three unlock popups.
    int balls = 3;
    g.store->ForEach([&](Item& item) { balls += item.type == Item::Type::BALL; });
    StoreStudio& studio = BuildStoreStudio(scene, c, balls);
    controller.screens.store = &BuildStoreScreen(canvas, c, kit, &studio);
    controller.screens.menu = &BuildMenuScreen(canvas, c, kit);
    controller.screens.revive = &BuildReviveScreen(canvas, c, kit);
    controller.screens.finish = &BuildFinishScreen(canvas, c, kit);
    controller.screens.finish->missions =
        &BuildMissionsPanel(controller.screens.finish->GetGameObject(), c, kit);
    controller.popups.pause = &BuildPausePopup(canvas, c, kit);
    controller.screens.more = &BuildMoreScreen(canvas, c, kit);
    g.capture = &BuildCaptureScreen(canvas, c, kit);
    // The wheel opens over the menu and the finish screen, which stay under it.
    controller.screens.wheel = &BuildWheelScreen(canvas, c, kit);
    Screens::Menu* menu = controller.screens.menu;
    BuildWheelButton(menu->GetGameObject(), kit, [menu] { menu->OnWheel(); });
    // The unlock popups over every screen that opens them; the presenting one over the offer.
    controller.popups.unlock.newBall = &BuildUnlockNewBall(canvas, c, kit, &studio);
    controller.popups.unlock.random = &BuildUnlockRandom(canvas, c, kit, &studio);
    controller.popups.unlock.index = &BuildUnlockIndex(canvas, c, kit, &studio);
    BuildCoinCounter(canvas, c);
    controller.controllers.notifications = &BuildNotifications(canvas, c);
    controller.popups.process = &BuildProcessPopup(canvas, c);
    controller.screens.promotion = &BuildPromotionScreen(canvas, c, kit);
    controller.popups.currency.present = &BuildCurrencyPresent(canvas, c, kit);
    controller.popups.currency.promotion = &BuildCurrencyPromotion(canvas, c);
    controller.popups.currency.mission = &BuildCurrencyMission(canvas, c, kit);
    RaiseScreenFlash(kit);
    BuildPageKeys(scene, top, controller, g);
}

}  // namespace

// The order of creation is the order of every frame's hooks: a seeded run depends on it.
GameScene BuildGameScene(Engine::Scene& scene) {
    GameScene g;
    GameObject& root = scene.CreateObject("Game", nullptr, false);
    Transform* top = &root.GetTransform();
    Light(scene);
    Korvo::Node_Physics::SetWorldGravity({0, Tuning::Ball::gravity, 0});

    Controller& controller = BuildHub(scene, top, g);
    BuildWorld(scene, top, controller, g);
    BuildPlay(scene, top, &controller, g);

    // The interface. Canvases draw and take pointers only at the top of the scene.
    GameObject& canvas = scene.CreateUIObject("Canvas", nullptr);
    auto& canvasComponent = canvas.AddComponent<Engine::Canvas>();
    ScreenBuilder::Rect(canvas).SetRootSize(canvasComponent.referenceResolution);
    controller.cameras.ui = &LiveNode(canvas);
    BuildTouch(scene, top, canvas, &controller, g);

    controller.counter = g.counter;
    controller.environment = g.environment;
    controller.elements = g.elements;
    controller.generator = g.generator;
    controller.character = g.character;
    controller.ball = g.character;
    controller.control = g.control;

    BuildPages(scene, top, canvas, controller, g);
    root.SetActive(true);
    return g;
}

}  // namespace Korvo::Application::Scene
