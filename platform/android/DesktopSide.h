#pragma once
// The phone side on a desktop. No banner, no video element and no interstitial in front of a
// player (an interstitial ends at once); a rewarded video is the game's own 3 s card with another
// free game, whose close fails the video as the phone's skip does. The phone's placements come
// back as stand-ins (banner strip, video element, 2 s interstitial and video cards) only when
// asked for. Every call and question is recorded as a JSON line in events.jsonl in the save
// folder; a local leaderboard, outside pages opened in the browser (https only, through the
// spawner, never a shell) and the clipboard through SDL.
// After "ShowAdVideo" and "ShowAdInt" exactly one matching result message is sent.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/android/DesktopLinks.h"
#include "platform/android/DesktopOverlay.h"
#include "platform/android/EventLog.h"
#include "platform/android/Leaderboard.h"
#include "platform/android/PhoneSide.h"
#include "platform/android/ResultMessages.h"
#include "platform/android/Spawner.h"

namespace Engine {
class Scene;
class MessageQueue;
}  // namespace Engine

namespace Korvo::Application::Android {

struct DesktopSideSettings {
    static constexpr const char* kEventsFileName = "events.jsonl";
    // Set to 1, the phone's placements are shown as stand-ins.
    static constexpr const char* kStandInsVariable = "VELMORA_AD_STANDINS";

    std::filesystem::path saveDir;
    // --no-ads: no video is ever ready, an interstitial is answered at once, no banner.
    bool noAds = false;
    // The phone's placements drawn where the phone shows them, for tests and for a look at them.
    bool standIns = false;
    DesktopLinks links;
    Spawner spawner = SpawnDetached;
    std::function<bool(const std::string&)> clipboard;  // empty: through SDL
    std::string receiver = std::string(ResultMessages::receiver);
    double interstitialSeconds = 2;
    double videoSeconds = 3;
    double leaderboardSeconds = 6;
    double thanksSeconds = 2.5;
    int sortingOrder = 30000;
};

class DesktopSide : public PhoneSide, private DesktopOverlay::Listener {
public:
    // The scene and the queue must outlive the side.
    DesktopSide(Engine::Scene& scene, Engine::MessageQueue& messages, DesktopSideSettings settings);
    ~DesktopSide() override;
    DesktopSide(const DesktopSide&) = delete;
    DesktopSide& operator=(const DesktopSide&) = delete;

    void Call(std::string_view method, std::span<const Argument> arguments) override;
    bool Ask(std::string_view method) override;

    DesktopOverlay& Overlay() const { return *overlay; }
    Leaderboard& Board() { return board; }
    const EventLog& Events() const { return events; }
    const DesktopSideSettings& Settings() const { return settings; }
    // Known once the game's data is read, after the side is made: the free games the video's
    // card shows in turn, whose pages the application links open.
    void SetFreeGames(std::vector<DesktopOverlay::FreeGame> games);
    // Whether the environment asks for the stand-ins (kStandInsVariable is 1).
    static bool StandInsAskedFor();
    // What starts the link opener (tests record instead of opening a browser).
    void SetSpawner(Spawner spawner) { settings.spawner = std::move(spawner); }

private:
    void OnCardEnded(DesktopOverlay::CardKind kind, bool completed) override;
    void OnVisit(const DesktopOverlay::FreeGame& game) override;
    void Send(std::string_view method);
    void Open(const std::optional<std::string>& address, std::string_view what);
    void Record(std::string_view method, std::span<const Argument> arguments, const bool* answer);
    std::string LeaderboardText();

    Engine::Scene& scene;
    Engine::MessageQueue& messages;
    DesktopSideSettings settings;
    EventLog events;
    std::string line;  // the record being written, reused
    Leaderboard board;
    DesktopOverlay* overlay;
};

}  // namespace Korvo::Application::Android
