#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/MessageQueue.h"
#include "engine/input/Input.h"
#include "tests/engine/ui/UITestScene.h"

using namespace Engine;
using namespace Engine::UI::Testing;

namespace {

// Logs every pointer event it receives as "<name>.<event>".
struct Recorder : Component, PointerHandler {
    std::vector<std::string>* log;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void OnPointerEnter(const PointerEventData&) override { log->push_back(name + ".enter"); }
    void OnPointerExit(const PointerEventData&) override { log->push_back(name + ".exit"); }
    void OnPointerDown(const PointerEventData&) override { log->push_back(name + ".down"); }
    void OnPointerUp(const PointerEventData&) override { log->push_back(name + ".up"); }
    void OnPointerClick(const PointerEventData&) override { log->push_back(name + ".click"); }
    void OnSelect(const PointerEventData&) override { log->push_back(name + ".select"); }
};

using Log = std::vector<std::string>;

// 1080 x 1920 pixels: canvas units are pixels, the canvas centre is at (540, 960).
class InputFixture : public testing::Test {
protected:
    InputFixture() : ui({1080, 1920}) {}

    // A 200 x 200 button centred at canvas (x, y).
    GameObject& Button(const std::string& name, float x, float y, GameObject* parent = nullptr,
                       bool handler = true) {
        Image& image = ui.ImageAt(name, {x, y}, {200, 200}, parent);
        if (handler) image.GetGameObject().AddComponent<Recorder>(&log, name);
        return image.GetGameObject();
    }
    static Vector2 At(float x, float y) { return {540 + x, 960 + y}; }
    void Send(InputEvent::Type type, Vector2 canvas, int id = 0, bool touch = false) {
        InputEvent e;
        e.type = type;
        e.position = At(canvas.x, canvas.y);
        e.pointerId = id;
        e.touch = touch;
        input.Queue(e);
    }
    void Down(Vector2 p, int id = 0, bool touch = false) {
        Send(InputEvent::Type::PointerDown, p, id, touch);
    }
    void Up(Vector2 p, int id = 0, bool touch = false) { Send(InputEvent::Type::PointerUp, p, id, touch); }
    void Move(Vector2 p, int id = 0, bool touch = false) {
        Send(InputEvent::Type::PointerMove, p, id, touch);
    }
    Log Take() {
        input.Run(Loop::kFixedDelta);
        Log out;
        out.swap(log);
        return out;
    }

    UIScene ui;
    Input& input = ui.input;
    Log log;
};

TEST_F(InputFixture, PressReachesTheTopmostElement) {
    Button("a", 0, 0);
    Button("b", 100, 0);  // later sibling, drawn over a
    Button("c", -100, 0);
    Button("top", -100, 0, &ui.canvas->GetTransform().GetChild(2)->GetGameObject());  // child over its parent
    Down({50, 0});
    Up({50, 0});
    EXPECT_EQ(Take(), (Log{"b.enter", "b.down", "b.select", "b.up", "b.click"}));
    Down({-150, 0});
    Up({-150, 0});
    EXPECT_EQ(Take(),
              (Log{"b.exit", "top.enter", "c.enter", "top.down", "top.select", "top.up", "top.click"}));
}

TEST_F(InputFixture, ClickNeedsDownAndUpOnTheSameElement) {
    Button("a", -200, 0);
    Button("b", 200, 0);
    Down({-200, 0});
    Move({200, 0});
    Up({200, 0});
    EXPECT_EQ(Take(), (Log{"a.enter", "a.down", "a.select", "a.exit", "b.enter", "a.up"}))
        << "the up goes to the pressed element, no click anywhere";
    Down({200, 0});
    Move({-200, 0});
    Move({200, 0});
    Up({210, 10});
    EXPECT_EQ(Take(),
              (Log{"b.down", "b.select", "b.exit", "a.enter", "a.exit", "b.enter", "b.up", "b.click"}))
        << "leaving and coming back still clicks";
}

TEST_F(InputFixture, EventsBubbleToTheNearestAncestorWithAHandler) {
    GameObject& card = Button("card", 0, 0);
    GameObject& icon = Button("icon", 0, 0, &card, false);
    ui.ImageAt("label", {0, 0}, {50, 50}, &icon).raycastTarget = false;
    Down({10, 10});
    Up({10, 10});
    EXPECT_EQ(Take(), (Log{"card.enter", "card.down", "card.select", "card.up", "card.click"}));

    // Nothing under the pointer takes input: nobody hears anything, the selection clears.
    Down({400, 400});
    Up({400, 400});
    EXPECT_EQ(Take(), (Log{"card.exit"}));
    EXPECT_EQ(input.GetSelected(), nullptr);
}

// Moves of a pressed pointer reach the element it pressed, with where the pointer is now; a
// hovering mouse and an uncounted second finger move nothing.
struct MoveRecorder : Component, PointerHandler {
    std::vector<Vector2> moves;
    void OnPointerMove(const PointerEventData& e) override { moves.push_back(e.canvasPosition); }
};

TEST_F(InputFixture, MovesOfAPressedPointerReachThePressedElement) {
    auto& held = Button("a", -200, 0, nullptr, false).AddComponent<MoveRecorder>();
    auto& other = Button("b", 200, 0, nullptr, false).AddComponent<MoveRecorder>();
    Move({-200, 0});
    Down({-200, 0});
    Move({-150, 10});
    Move({200, 0});  // over b, still a's
    Up({200, 0});
    Move({-200, 0});
    Take();
    EXPECT_EQ(held.moves, (std::vector<Vector2>{{-150, 10}, {200, 0}}));
    EXPECT_TRUE(other.moves.empty());

    held.moves.clear();
    input.SetMultiTouchEnabled(false);
    Down({-200, 0}, 1, true);
    Down({200, 0}, 2, true);  // multi-touch is off: this finger does not count
    Move({210, 0}, 2, true);
    Move({-190, 0}, 1, true);
    Up({-190, 0}, 1, true);
    Take();
    EXPECT_EQ(held.moves, (std::vector<Vector2>{{-190, 0}}));
    EXPECT_TRUE(other.moves.empty());
}

TEST_F(InputFixture, EnterAndExitFollowTheMouse) {
    GameObject& panel = Button("panel", 0, 0);
    panel.GetRectTransform()->SetSizeDelta({600, 600});
    Button("child", 150, 0, &panel);
    Move({-200, 0});
    EXPECT_EQ(Take(), (Log{"panel.enter"}));
    Move({150, 0});
    EXPECT_EQ(Take(), (Log{"child.enter"})) << "the parent stays hovered";
    Move({160, 10});
    EXPECT_EQ(Take(), Log{});
    Move({0, 800});
    EXPECT_EQ(Take(), (Log{"child.exit", "panel.exit"}));
}

TEST_F(InputFixture, LeavingTheWindowEndsTheHover) {
    Button("b", 0, 0);
    Move({0, 0});
    EXPECT_EQ(Take(), (Log{"b.enter"}));
    Send(InputEvent::Type::PointerLeft, {0, 0});
    EXPECT_EQ(Take(), (Log{"b.exit"}));
    EXPECT_EQ(Take(), Log{}) << "a still, absent mouse does not hover again";
    Move({10, 0});
    EXPECT_EQ(Take(), (Log{"b.enter"}));
}

TEST_F(InputFixture, HoverFollowsTheInterfaceMovingUnderAStillMouse) {
    GameObject& popup = Button("popup", 0, 0);
    popup.SetActive(false);
    Move({0, 0});
    EXPECT_EQ(Take(), Log{});
    popup.SetActive(true);
    EXPECT_EQ(Take(), (Log{"popup.enter"}));
}

TEST_F(InputFixture, SelectionChangesOnlyWithThePressedElement) {
    GameObject& a = Button("a", -200, 0);
    Button("b", 200, 0);
    Down({-200, 0});
    Up({-200, 0});
    Down({-200, 0});
    Up({-200, 0});
    Log got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "a.select"), 1);
    EXPECT_EQ(input.GetSelected(), &a);
    Down({200, 0});
    got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "b.select"), 1);
}

TEST_F(InputFixture, GroupsAndMasksDecideWhatIsHit) {
    GameObject& ghost = ui.Element("ghost", {0, 0}, {300, 300});
    ghost.AddComponent<CanvasGroup>().blocksRaycasts = false;
    Button("under", 0, 0, &ghost);
    GameObject& faded = ui.Element("faded", {300, 0}, {300, 300});
    CanvasGroup& fade = faded.AddComponent<CanvasGroup>();
    fade.alpha = 0;
    fade.interactable = false;
    Button("invisible", 0, 0, &faded).AddComponent<UIButton>().interactable = false;
    GameObject& viewport = ui.Element("viewport", {-300, 0}, {100, 100});
    viewport.AddComponent<Mask>();
    Button("scrolled", 0, 0, &viewport);

    Down({0, 0});
    Up({0, 0});
    EXPECT_EQ(Take(), Log{}) << "a group that does not block raycasts hides its subtree";
    Down({300, 0});
    Up({300, 0});
    EXPECT_EQ(Take(), (Log{"invisible.enter", "invisible.down", "invisible.select", "invisible.up",
                           "invisible.click"}))
        << "alpha and interactable do not stop the pointer; the handler decides";
    Down({-300, 80});  // on the element but outside the mask
    Up({-300, 80});
    EXPECT_EQ(Take(), (Log{"invisible.exit"}));
    Down({-300, 30});
    EXPECT_EQ(Take(), (Log{"scrolled.enter", "scrolled.down", "scrolled.select"}));
}

TEST_F(InputFixture, TouchesEnterOnLandingAndExitOnLifting) {
    Button("a", 0, 0);
    Down({0, 0}, 1, true);
    Move({10, 0}, 1, true);
    Up({10, 0}, 1, true);
    EXPECT_EQ(Take(), (Log{"a.enter", "a.down", "a.select", "a.up", "a.click", "a.exit"}));
    Move({0, 0}, 1, true);
    EXPECT_EQ(Take(), Log{}) << "a finger that is up hovers nothing";
}

struct FingerCase {
    bool multiTouch;
    Log expected;
    int touchesWhileBothDown;
};

class MultiTouch : public InputFixture, public testing::WithParamInterface<FingerCase> {};

TEST_P(MultiTouch, SecondFingerCountsOnlyWhenEnabled) {
    const FingerCase& c = GetParam();
    Button("a", -200, 0);
    Button("b", 200, 0);
    input.SetMultiTouchEnabled(c.multiTouch);
    Down({-200, 0}, 1, true);
    Down({200, 0}, 2, true);
    input.Run(Loop::kFixedDelta);
    EXPECT_EQ(input.GetTouchCount(), c.touchesWhileBothDown);
    Up({-200, 0}, 1, true);
    Move({210, 0}, 2, true);
    Down({-200, 0}, 3, true);  // lands while finger 2 is still down
    Up({200, 0}, 2, true);
    Up({-200, 0}, 3, true);
    Down({200, 0}, 4, true);  // every finger was up: counts again
    Up({200, 0}, 4, true);
    Log got = log;
    log.clear();
    got.insert(got.end(), log.begin(), log.end());
    Log rest = Take();
    got.insert(got.end(), rest.begin(), rest.end());
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Switch, MultiTouch,
    testing::Values(FingerCase{false,
                               {"a.enter", "a.down", "a.select", "a.up", "a.click", "a.exit", "b.enter",
                                "b.down", "b.select", "b.up", "b.click", "b.exit"},
                               1},
                    FingerCase{true,
                               {"a.enter", "a.down",  "a.select", "b.enter", "b.down",  "b.select",
                                "a.up",    "a.click", "a.exit",   "a.enter", "a.down",  "a.select",
                                "b.up",    "b.click", "b.exit",   "a.up",    "a.click", "a.exit",
                                "b.enter", "b.down",  "b.select", "b.up",    "b.click", "b.exit"},
                               2}));

TEST_F(InputFixture, StateForGameCode) {
    input.SetMultiTouchEnabled(false);
    Down({100, 50}, 1, true);
    input.Run(Loop::kFixedDelta);
    EXPECT_TRUE(input.GetPointerHeld());
    EXPECT_TRUE(input.GetPointerPressed());
    EXPECT_EQ(input.GetPointerPosition(), At(100, 50));
    EXPECT_NEAR(input.GetPointerCanvasPosition().x, 100, 1e-3f);
    Down({-300, 0}, 2, true);
    Move({-310, 0}, 2, true);
    Move({140, 50}, 1, true);
    input.Run(Loop::kFixedDelta);
    EXPECT_FALSE(input.GetPointerPressed()) << "pressed lasts one frame; the second finger is ignored";
    EXPECT_EQ(input.GetPointerPosition(), At(140, 50)) << "the ignored finger does not move the pointer";
    EXPECT_EQ(input.GetTouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).pointerId, 1);
    Up({140, 50}, 1, true);
    input.Run(Loop::kFixedDelta);
    EXPECT_FALSE(input.GetPointerHeld()) << "the ignored finger holds nothing";
    EXPECT_TRUE(input.GetPointerReleased());

    InputEvent resize;
    resize.type = InputEvent::Type::WindowResized;
    resize.width = 720;
    resize.height = 1280;
    input.Queue(resize);
    InputEvent key;
    key.type = InputEvent::Type::KeyDown;
    key.key = 'a';
    input.Queue(key);
    key.repeat = true;
    input.Queue(key);
    input.Run(Loop::kFixedDelta);
    EXPECT_EQ(input.GetScreenSize(), (Vector2{720, 1280}));
    EXPECT_TRUE(input.GetKey('a'));
    EXPECT_TRUE(input.GetKeyDown('a'));
    input.Run(Loop::kFixedDelta);
    EXPECT_TRUE(input.GetKey('a'));
    EXPECT_FALSE(input.GetKeyDown('a'));
    key.type = InputEvent::Type::KeyUp;
    input.Queue(key);
    input.Run(Loop::kFixedDelta);
    EXPECT_FALSE(input.GetKey('a'));
    EXPECT_TRUE(input.GetKeyUp('a'));
}

// Steering reads the main pointer: when the first finger lifts, the one still down takes over
// at once, not at its next move.
TEST_F(InputFixture, MainPointerPassesToTheFingerStillDown) {
    input.SetMultiTouchEnabled(true);
    Down({-200, 0}, 1, true);
    Down({200, 100}, 2, true);
    Down({300, -100}, 3, true);
    input.Run(Loop::kFixedDelta);
    EXPECT_EQ(input.GetPointerPosition(), At(-200, 0));
    Up({-200, 0}, 1, true);
    input.Run(Loop::kFixedDelta);
    EXPECT_EQ(input.GetPointerPosition(), At(200, 100));
    EXPECT_EQ(input.GetTouch(0).pointerId, 2);
    Up({300, -100}, 3, true);  // not the main finger: the pointer stays
    input.Run(Loop::kFixedDelta);
    EXPECT_EQ(input.GetPointerPosition(), At(200, 100));
    Up({250, 100}, 2, true);
    input.Run(Loop::kFixedDelta);
    EXPECT_EQ(input.GetPointerPosition(), At(250, 100))
        << "the last finger leaves the pointer where it lifted";
}

TEST_F(InputFixture, WindowPixelsScaleToDrawablePixels) {
    Button("a", 0, 0);
    input.SetPixelRatio({2, 2});
    InputEvent e;
    e.type = InputEvent::Type::PointerDown;
    e.position = {270, 480};  // the centre of a half-size window
    input.Queue(e);
    EXPECT_EQ(Take(), (Log{"a.enter", "a.down", "a.select"}));
    EXPECT_EQ(input.GetPointerPosition(), At(0, 0));
}

TEST_F(InputFixture, LosingFocusReleasesWhatIsHeld) {
    Button("a", 0, 0);
    Down({0, 0}, 1, true);
    InputEvent key;
    key.type = InputEvent::Type::KeyDown;
    key.key = 'x';
    input.Queue(key);
    Take();
    InputEvent lost;
    lost.type = InputEvent::Type::FocusLost;
    input.Queue(lost);
    EXPECT_EQ(Take(), (Log{"a.up", "a.exit"})) << "no click";
    EXPECT_FALSE(input.GetPointerHeld());
    EXPECT_FALSE(input.GetKey('x'));
    Up({0, 0}, 1, true);  // the late release of a finger already let go
    EXPECT_EQ(Take(), Log{});
}

TEST_F(InputFixture, DestroyedElementsAreForgotten) {
    GameObject& a = Button("a", 0, 0);
    Down({0, 0});
    Take();
    ui.scene.Destroy(a);
    ui.scene.FlushDestroyed();
    EXPECT_EQ(input.GetPressed(0), nullptr);
    EXPECT_EQ(input.GetSelected(), nullptr);
    Up({0, 0});
    Move({10, 0});
    EXPECT_EQ(Take(), Log{});
}

// A 900 x 1600 window showing the game in a pillarboxed 720 x 1600 rectangle: a corner button
// and a second canvas sorted over the first are hit where they are drawn.
TEST(InputLayout, CornersOfAPillarboxedAreaAndCanvasSortingOrder) {
    UIScene ui({900, 1600});
    ui.layout.SetScreenArea({90, 0, 720, 1600});
    Input& input = ui.input;
    Log log;
    // Canvas units: 1080 wide, so 1.5 units per pixel; the canvas is 2400 tall.
    Image& corner = ui.ImageAt("corner", {-100, -100}, {150, 150});
    corner.GetGameObject().GetRectTransform()->SetAnchors({1, 1}, {1, 1});
    corner.GetGameObject().AddComponent<Recorder>(&log, "corner");
    ui.ImageAt("under", {0, 0}, {300, 300}).GetGameObject().AddComponent<Recorder>(&log, "under");

    GameObject& overlay = ui.scene.CreateUIObject("Overlay");
    overlay.AddComponent<Canvas>().sortingOrder = 5;
    GameObject& back = ui.scene.CreateUIObject("Back");  // later in the hierarchy, sorted below
    back.AddComponent<Canvas>().sortingOrder = -1;
    for (auto [root, name] : {std::pair{&overlay, "over"}, std::pair{&back, "back"}}) {
        GameObject& o = ui.scene.CreateUIObject(name, &root->GetTransform());
        o.GetRectTransform()->SetSizeDelta({300, 300});
        o.AddComponent<Image>();
        o.AddComponent<Recorder>(&log, name);
    }

    auto press = [&](Vector2 pixels) {
        for (auto type : {InputEvent::Type::PointerDown, InputEvent::Type::PointerUp}) {
            InputEvent e;
            e.type = type;
            e.position = pixels;
            e.pointerId = 1;
            e.touch = true;
            input.Queue(e);
        }
        input.Run(Loop::kFixedDelta);
        Log out;
        out.swap(log);
        return out;
    };
    // The corner button's centre: 100 units (66.7 pixels) in from the area's top-right corner.
    EXPECT_EQ(press({90 + 720 - 66.7f, 1600 - 66.7f}), (Log{"corner.enter", "corner.down", "corner.select",
                                                            "corner.up", "corner.click", "corner.exit"}));
    EXPECT_EQ(press({90 + 720 + 10, 1600 - 66.7f}), Log{}) << "the bar beside the picture holds nothing";
    EXPECT_EQ(press({450, 800}),
              (Log{"over.enter", "over.down", "over.select", "over.up", "over.click", "over.exit"}));
    overlay.SetActive(false);
    EXPECT_EQ(press({450, 800}),
              (Log{"under.enter", "under.down", "under.select", "under.up", "under.click", "under.exit"}))
        << "the canvas sorted below the first is under it";
}

// Handlers run inside the loop's input stage, after the physics step and before frame hooks.
TEST(InputStage, RunsInTheLoop) {
    UIScene ui({1080, 1920});
    Input& input = ui.input;
    Loop& loop = ui.loop;  // its input stage is `input`
    Log log;
    ui.ImageAt("a", {0, 0}, {100, 100}).GetGameObject().AddComponent<Recorder>(&log, "a");
    InputEvent e;
    e.type = InputEvent::Type::PointerDown;
    e.position = {540, 960};
    input.Queue(e);
    EXPECT_TRUE(log.empty()) << "queued events wait for the stage";
    loop.Step();
    EXPECT_EQ(log, (Log{"a.enter", "a.down", "a.select"}));
}

}  // namespace

TEST_F(InputFixture, GamepadsReportTheStrongestStickAndAnyHeldButtonUntilRemoved) {
    auto pad = [&](InputEvent::Type type, int id, int axisOrButton, float value = 0) {
        InputEvent e;
        e.type = type;
        e.pad = id;
        e.axis = e.button = axisOrButton;
        e.value = value;
        input.Queue(e);
    };
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), 0.0f);
    pad(InputEvent::Type::GamepadAxis, 7, int(GamepadAxis::LeftX), 0.25f);
    pad(InputEvent::Type::GamepadAxis, 9, int(GamepadAxis::LeftX), -0.75f);
    pad(InputEvent::Type::GamepadButtonDown, 7, int(GamepadButton::DpadRight));
    pad(InputEvent::Type::GamepadAxis, 7, int(GamepadAxis::LeftY), 3.0f);  // out of range: clamped
    Take();
    EXPECT_FLOAT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), -0.75f);
    EXPECT_FLOAT_EQ(input.GetGamepadAxis(GamepadAxis::LeftY), 1.0f);
    EXPECT_TRUE(input.GetGamepadButton(GamepadButton::DpadRight));
    EXPECT_FALSE(input.GetGamepadButton(GamepadButton::DpadLeft));

    pad(InputEvent::Type::GamepadRemoved, 9, 0);
    pad(InputEvent::Type::GamepadButtonUp, 7, int(GamepadButton::DpadRight));
    pad(InputEvent::Type::GamepadAxis, 7, int(GamepadAxis::Count), 1.0f);  // unknown axis: ignored
    Take();
    EXPECT_FLOAT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), 0.25f);
    EXPECT_FALSE(input.GetGamepadButton(GamepadButton::DpadRight));

    pad(InputEvent::Type::GamepadRemoved, 7, 0);
    Take();
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), 0.0f);
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftY), 0.0f);
}
