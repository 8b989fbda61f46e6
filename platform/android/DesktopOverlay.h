#pragma once
// The desktop's full-window cards shown one after another on a canvas above the game: the game's
// own card in a rewarded video's place (another free game, its countdown, a visit link and a
// close), the leaderboard, and the phone's placements as stand-ins (banner strip, the finish
// screen's video element, interstitial and video cards) for whoever asks for them. A card runs
// for its time of game clock, counted by the frame hook; its skip or close button ends it early.
// Everything here is component data the UI draws, so it runs the same headless.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Pointer.h"

namespace Engine {
class Scene;
class GameObject;
class Image;
class UIText;
}  // namespace Engine

namespace Korvo::Application::Android {

class DesktopOverlay : public Engine::Behaviour {
public:
    // FREE_GAME stands where a rewarded video plays on the phone; VIDEO is its stand-in.
    enum class CardKind { INTERSTITIAL, VIDEO, DL_INTERSTITIAL, LEADERBOARD, FREE_GAME };

    // Another free game the FREE_GAME card shows.
    struct FreeGame {
        std::string id;
        std::string name;
        std::string icon;  // its icon sprite's path
        std::string page;  // its https page
    };

    class Listener {
    public:
        virtual ~Listener() = default;
        // The card has gone: run to its end (completed) or skipped.
        virtual void OnCardEnded(CardKind kind, bool completed) = 0;
        // The free game's visit link was tapped.
        virtual void OnVisit(const FreeGame& game) = 0;
    };

    // Builds the overlay's object tree in the scene and returns its behaviour.
    static DesktopOverlay& Build(Engine::Scene& scene, int sortingOrder);

    void SetListener(Listener* value) { listener = value; }
    void ShowBanner(bool visible);
    void ShowVideoElement(bool visible);
    // A short thank-you over the game that takes no input: what a rating does on the desktop.
    void ShowThanks(double seconds);
    bool IsThanksShowing() const;
    // Queues a card; it shows once those before it have ended.
    void Enqueue(CardKind kind, double seconds, std::string body = {});
    // Ends the card on show, as skipped.
    void Skip();
    // The games the FREE_GAME card takes in turn; the list is copied.
    void SetFreeGames(std::vector<FreeGame> games);
    // The game on show on a FREE_GAME card; null on any other card or none.
    const FreeGame* ShownGame() const;
    // The visit link of the FREE_GAME card on show.
    void Visit();

    bool IsCardShowing() const { return !cards.empty(); }
    CardKind CurrentKind() const { return cards.front().kind; }
    size_t CardCount() const { return cards.size(); }
    bool IsBannerShowing() const;
    bool IsVideoElementShowing() const;

    void Update() override;

    Engine::GameObject* banner = nullptr;
    Engine::GameObject* videoElement = nullptr;
    Engine::GameObject* card = nullptr;
    Engine::GameObject* skipButton = nullptr;
    Engine::UIText* title = nullptr;
    Engine::UIText* body = nullptr;
    Engine::UIText* skipLabel = nullptr;
    Engine::Image* progress = nullptr;
    Engine::GameObject* thanks = nullptr;
    Engine::UIText* thanksLabel = nullptr;

    // The FREE_GAME card's parts.
    struct GameCard {
        Engine::GameObject* root = nullptr;
        Engine::UIText* title = nullptr;
        Engine::Image* icon = nullptr;
        Engine::UIText* name = nullptr;
        Engine::UIText* page = nullptr;
        Engine::GameObject* visit = nullptr;
        Engine::UIText* visitLabel = nullptr;
        Engine::UIText* countdown = nullptr;
        Engine::Image* progress = nullptr;
        Engine::GameObject* close = nullptr;
        Engine::UIText* closeLabel = nullptr;
    } game;

private:
    struct Card {
        CardKind kind;
        double seconds;
        std::string body;
        int freeGame = -1;  // index into freeGames
    };

    void Present();
    void End(bool completed);
    void PresentFreeGame(const Card& card);
    void ShowCountdown(int secondsLeft);

    Listener* listener = nullptr;
    std::vector<Card> cards;
    std::vector<FreeGame> freeGames;
    size_t nextFreeGame = 0;
    std::string countdownFormat;  // the translated "REWARD IN ^1"
    double elapsed = 0;
    int shownSeconds = -1;
    double thanksLeft = 0;
};

// The card's skip (or close) button.
class OverlaySkipButton : public Engine::Component, public Engine::PointerHandler {
public:
    DesktopOverlay* overlay = nullptr;
    void OnPointerClick(const Engine::PointerEventData&) override;
};

// The free game's visit link.
class OverlayVisitButton : public Engine::Component, public Engine::PointerHandler {
public:
    DesktopOverlay* overlay = nullptr;
    void OnPointerClick(const Engine::PointerEventData&) override;
};

}  // namespace Korvo::Application::Android
