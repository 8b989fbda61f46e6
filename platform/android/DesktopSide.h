#pragma once
// The phone side on a desktop: ads as in-window pictures (banner strip, 2 s interstitial card,
// 3 s rewarded-video card with a skip that fails the video), every call and question recorded as
// a JSON line in events.jsonl in the save folder, a local leaderboard, outside pages opened in the
// browser (https only, through the spawner, never a shell) and the clipboard through SDL.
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

    std::filesystem::path saveDir;
    // --no-ads: no video is ever ready, an interstitial is answered at once, no banner.
    bool noAds = false;
    DesktopLinks links;
    Spawner spawner = SpawnDetached;
    std::function<bool(const std::string&)> clipboard;  // empty: through SDL
    std::string receiver = std::string(ResultMessages::receiver);
    double interstitialSeconds = 2;
    double videoSeconds = 3;
    double leaderboardSeconds = 6;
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
    // Known once the game's data is read, after the side is made.
    void SetApplicationPages(std::map<std::string, std::string, std::less<>> pages) {
        settings.links.applicationPages = std::move(pages);
    }
    // What starts the link opener (tests record instead of opening a browser).
    void SetSpawner(Spawner spawner) { settings.spawner = std::move(spawner); }

private:
    void OnCardEnded(DesktopOverlay::CardKind kind, bool completed) override;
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
