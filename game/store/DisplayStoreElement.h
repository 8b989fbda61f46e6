#pragma once
// One store card: the item's picture, its frame and the badge of what unlocks it. A tap selects
// an owned item, leaves the store on the selected one, or tries the locked item's unlock rule.
#include "engine/core/Math.h"
#include "framework/pages/Button.h"
#include "game/store/Item.h"

namespace Engine {
class AudioSource;
}

namespace Korvo::Entities {
class Text;
}

namespace Korvo::Application {
class Controller;
class StoreScroll;
class StoreStudio;
}  // namespace Korvo::Application

namespace Korvo::Application::Entities {

class DisplayStoreElementState;

class DisplayStoreElement : public Korvo::Entities::Button {
public:
    // Hides Node::states on purpose: the badges are the card's states; the node's own are
    // reached as Node::states.
    struct States {
        DisplayStoreElementState *random = nullptr, *facebook = nullptr, *instagram = nullptr,
                                 *twitter = nullptr, *youtube = nullptr, *currency = nullptr,
                                 *video = nullptr, *flag = nullptr, *mission = nullptr, *normal = nullptr,
                                 *select = nullptr;
    };
    struct Elements {
        Korvo::Node* random = nullptr;  // the random-ball item's picture
        Korvo::Node* ball = nullptr;    // a ball's picture
    };
    struct Audio {
        Engine::AudioSource *cancel = nullptr, *error = nullptr, *selected = nullptr;
    };
    // What the tap did, for the tests and the trace.
    enum class Tap { NONE, SELECT, LEAVE, SOCIAL, VIDEO, WAITING, BUY, SHORT };

    // A finger that travelled further than this between press and release dragged the list.
    static constexpr float kTapSlop = 24;

    Controller* controller = nullptr;
    States states;
    Elements elements;
    Audio audio;
    Item* item = nullptr;
    // Set by the layout: the section's scroll (a drag is not a tap), the studio that draws the
    // ball, the still pictures of a locked ball and of a plate, and the price labels.
    StoreScroll* scroll = nullptr;
    StoreStudio* studio = nullptr;
    int slot = -1;  // the card's picture in the studio
    Korvo::Node* preview = nullptr;
    Korvo::Node* plate = nullptr;
    Korvo::Entities::Text* currencyPrice = nullptr;
    Korvo::Entities::Text* flagPrice = nullptr;

    void OnPointerDown(const Engine::PointerEventData& e) override;
    void OnPointerClick(const Engine::PointerEventData& e) override;
    void OnPointerClick() override;
    void OnPointerClickAudio() override;

    virtual void OnUpdateData();
    virtual void SetItem(Item* value);
    virtual Item* GetItem() const { return item; }
    virtual void ChangeState(Item::State state);

    // Missions completed so far; none while there are no missions.
    static int CompletedMissions(const Controller* controller);

    // The tap rules in their order; `OnPointerClick` runs this after the button's own handling.
    Tap Press();
    Tap last = Tap::NONE;

private:
    // The parts of OnUpdateData, in its order: frames, the state's badge, pictures.
    void ShowFrames();
    void ShowLockedBadge();
    void ShowMissionBadge();
    void ShowPictures();
    void PopIn(Korvo::Node* node, Engine::Vector2 at);
    void PopOut(Korvo::Node* node);
    void ShrinkAway(Korvo::Node* node);
    void ShowBall(Korvo::Node* picture, bool spin);
    void HideBall(Korvo::Node* picture);
    void Shake();
    void Unlock();
    Engine::Vector2 pressedAt;
    bool pressed = false;
};

}  // namespace Korvo::Application::Entities
