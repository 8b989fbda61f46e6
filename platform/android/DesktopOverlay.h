#pragma once
// The desktop's ad pictures: a banner strip, the finish screen's video element, and full-window
// cards (interstitial, rewarded video, leaderboard) shown one after another on a canvas above the
// game. A card runs for its time of game clock, counted by the frame hook; its skip button ends
// it early. Everything here is component data the UI draws, so it runs the same headless.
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
    enum class CardKind { INTERSTITIAL, VIDEO, DL_INTERSTITIAL, LEADERBOARD };

    class Listener {
    public:
        virtual ~Listener() = default;
        // The card has gone: run to its end (completed) or skipped.
        virtual void OnCardEnded(CardKind kind, bool completed) = 0;
    };

    // Builds the overlay's object tree in the scene and returns its behaviour.
    static DesktopOverlay& Build(Engine::Scene& scene, int sortingOrder);

    void SetListener(Listener* value) { listener = value; }
    void ShowBanner(bool visible);
    void ShowVideoElement(bool visible);
    // Queues a card; it shows once those before it have ended.
    void Enqueue(CardKind kind, double seconds, std::string body = {});
    // Ends the card on show, as skipped.
    void Skip();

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

private:
    struct Card {
        CardKind kind;
        double seconds;
        std::string body;
    };

    void Present();
    void End(bool completed);
    void ShowCountdown(int secondsLeft);

    Listener* listener = nullptr;
    std::vector<Card> cards;
    double elapsed = 0;
    int shownSeconds = -1;
};

// The card's skip (or close) button.
class OverlaySkipButton : public Engine::Component, public Engine::PointerHandler {
public:
    DesktopOverlay* overlay = nullptr;
    void OnPointerClick(const Engine::PointerEventData&) override;
};

}  // namespace Korvo::Application::Android
