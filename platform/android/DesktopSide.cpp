#include "platform/android/DesktopSide.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/time/Clock.h"
#include "engine/window/Clipboard.h"
#include "platform/android/JsonText.h"

namespace Korvo::Application::Android {

namespace {
using Kind = DesktopOverlay::CardKind;

int64_t WallNow() {
    const Engine::Clock* clock = Engine::Services::Current().clock;
    return clock ? clock->WallNowUtc() : Engine::Clock::SystemNowUtc();
}

const int32_t* IntAt(std::span<const Argument> args, size_t i) {
    return i < args.size() ? std::get_if<int32_t>(&args[i]) : nullptr;
}

const std::string* StringAt(std::span<const Argument> args, size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}
}  // namespace

DesktopSide::DesktopSide(Engine::Scene& s, Engine::MessageQueue& m, DesktopSideSettings options)
    : scene(s),
      messages(m),
      settings(std::move(options)),
      events(settings.saveDir / DesktopSideSettings::kEventsFileName),
      board(settings.saveDir / Leaderboard::kFileName),
      overlay(&DesktopOverlay::Build(s, settings.sortingOrder)) {
    overlay->SetListener(this);
}

DesktopSide::~DesktopSide() {
    overlay->SetListener(nullptr);
    scene.Destroy(overlay->GetGameObject());
}

void DesktopSide::Send(std::string_view method) {
    messages.Post(settings.receiver, method, {});
}

bool DesktopSide::StandInsAskedFor() {
    const char* value = std::getenv(DesktopSideSettings::kStandInsVariable);
    return value && std::strcmp(value, "1") == 0;
}

void DesktopSide::SetFreeGames(std::vector<DesktopOverlay::FreeGame> games) {
    settings.links.applicationPages.clear();
    for (const auto& g : games) settings.links.applicationPages.emplace(g.id, g.page);
    overlay->SetFreeGames(std::move(games));
}

void DesktopSide::OnVisit(const DesktopOverlay::FreeGame& game) {
    Open(game.page, "free game's page");
}

void DesktopSide::OnCardEnded(Kind kind, bool completed) {
    if (kind == Kind::VIDEO || kind == Kind::FREE_GAME)
        Send(completed ? ResultMessages::videoCallBack : ResultMessages::videoCallBackFail);
    else if (kind == Kind::INTERSTITIAL)
        Send(completed ? ResultMessages::interstitialAdCallBack : ResultMessages::interstitialAdBackFail);
}

void DesktopSide::Record(std::string_view method, std::span<const Argument> arguments, const bool* answer) {
    // Keys in nlohmann's order (sorted), as the record has always been written.
    line.clear();
    line += '{';
    if (answer) {
        line += "\"answer\":";
        JsonText::AppendBool(line, *answer);
        line += ',';
    }
    line += "\"args\":[";
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i) line += ',';
        if (const auto* n = std::get_if<int32_t>(&arguments[i]))
            JsonText::AppendInt(line, *n);
        else
            JsonText::AppendString(line, std::get<std::string>(arguments[i]));
    }
    line += "],\"method\":";
    JsonText::AppendString(line, method);
    line += ",\"time\":";
    JsonText::AppendInt(line, WallNow());
    line += '}';
    events.Append(line);
}

void DesktopSide::Open(const std::optional<std::string>& address, std::string_view what) {
    auto argv = address ? settings.links.OpenerArguments(*address) : std::nullopt;
    if (!argv) {
        std::fprintf(stderr, "velmora: the %.*s is not a plain https address; not opened\n", int(what.size()),
                     what.data());
        return;
    }
    if (settings.spawner) settings.spawner(*argv);
}

std::string DesktopSide::LeaderboardText() {
    const auto& entries = board.Entries();
    if (entries.empty()) return "No scores yet";
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i) text += '\n';
        text += std::to_string(i + 1) + ".  " + std::to_string(entries[i].score);
    }
    return text;
}

void DesktopSide::Call(std::string_view method, std::span<const Argument> args) {
    Record(method, args, nullptr);
    const bool standIns = settings.standIns && !settings.noAds;
    if (method == "ShowAdVideo") {
        if (settings.noAds)
            Send(ResultMessages::videoCallBackFail);
        else
            overlay->Enqueue(standIns ? Kind::VIDEO : Kind::FREE_GAME, settings.videoSeconds);
    } else if (method == "ShowAdInt") {
        if (standIns)
            overlay->Enqueue(Kind::INTERSTITIAL, settings.interstitialSeconds);
        else if (settings.noAds)
            Send(ResultMessages::interstitialAdBackFail);
        else
            Send(ResultMessages::interstitialAdCallBack);  // shown and gone at once
    } else if (method == "ShowDlInt") {
        if (standIns) overlay->Enqueue(Kind::DL_INTERSTITIAL, settings.interstitialSeconds);
    } else if (method == "ShowBanner") {
        overlay->ShowBanner(standIns);
    } else if (method == "HideBanner") {
        overlay->ShowBanner(false);
    } else if (method == "ShowDlVideo") {
        overlay->ShowVideoElement(standIns);
    } else if (method == "HideDlVideo") {
        overlay->ShowVideoElement(false);
    } else if (method == "UploadScore") {
        if (const int32_t* score = IntAt(args, 0)) board.Add(*score, WallNow());
    } else if (method == "ShowLeadBoard") {
        overlay->Enqueue(Kind::LEADERBOARD, settings.leaderboardSeconds, LeaderboardText());
    } else if (method == "ShowRate") {
        // Nothing of the browser's may show in the window: the thanks always does.
        overlay->ShowThanks(settings.thanksSeconds);
        Open(settings.links.RatePage(), "rating page");
    } else if (method == "OpenFacebook") {
        Open(settings.links.SocialPage(), "social page");
    } else if (method == "ShowMoreGame") {
        Open(settings.links.MoreGamesPage(), "more games page");
    } else if (method == "OpenApplication") {
        if (const std::string* id = StringAt(args, 0))
            Open(settings.links.ApplicationPage(*id), "application page");
    } else if (method == "CopyTextToClipboard") {
        if (const std::string* text = StringAt(args, 0)) {
            if (settings.clipboard)
                settings.clipboard(*text);
            else
                Engine::CopyToClipboard(*text);
        }
    }
    // Analytics (Af*), the automatic rating prompt and anything else: the record is all.
}

bool DesktopSide::Ask(std::string_view method) {
    bool answer = false;
    if (method == "IsAdVideoEnable" || method == "IsAdInterEnable") answer = !settings.noAds;
    // "IsLow" and anything unknown: false.
    Record(method, {}, &answer);
    return answer;
}

}  // namespace Korvo::Application::Android
