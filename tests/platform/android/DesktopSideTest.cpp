#include "engine/window/Clipboard.h"
#include "platform/android/DesktopSide.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "engine/store/Store.h"
#include "platform/ads/AdsManager.h"
#include "platform/ads/OcMessage.h"
#include "tests/platform/android/TempFolder.h"
#include "tests/support/World.h"

namespace {

using namespace Korvo::Application::Android;
using Korvo::Application::AdsManager;
using Korvo::Application::OcMessage;
using Kind = DesktopOverlay::CardKind;
using Args = std::vector<Argument>;

// Stands where OcMessage would and keeps every message with the frame it came in.
struct MessageLog : Engine::MessageReceiver {
    struct Entry {
        std::string method;
        uint64_t frame;
    };
    explicit MessageLog(Engine::Loop& l) : loop(l) {}
    void OnMessage(std::string_view method, std::string_view) override {
        entries.push_back({std::string(method), loop.FrameCount()});
    }
    std::vector<std::string> Methods() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.method);
        return out;
    }
    Engine::Loop& loop;
    std::vector<Entry> entries;
};

// What the side shows in an ad's place: nothing but the game's own card, the phone's placements
// as stand-ins, or nothing at all (--no-ads).
enum class Ads { OWN, STAND_INS, NONE };

struct DesktopWorld {
    explicit DesktopWorld(Ads ads = Ads::OWN, std::filesystem::path saveDir = {}) : log(w.loop) {
        DesktopSideSettings s;
        s.saveDir = saveDir.empty() ? folder.path : saveDir;
        s.noAds = ads == Ads::NONE;
        s.standIns = ads == Ads::STAND_INS;
        s.spawner = [this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        };
        s.clipboard = [this](const std::string& text) {
            copied.push_back(text);
            return true;
        };
        side = std::make_unique<DesktopSide>(w.scene, w.messages, std::move(s));
    }
    ~DesktopWorld() { w.messages.Unregister(&log); }

    void Listen() { w.messages.Register("OcMessage", &log); }
    void Call(std::string_view method, const Args& args = {}) { side->Call(method, args); }

    std::vector<nlohmann::json> EventLines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(folder.path / DesktopSideSettings::kEventsFileName);
        for (std::string line; std::getline(in, line);) {
            out.push_back(nlohmann::json::parse(line, nullptr, false));
            EXPECT_FALSE(out.back().is_discarded()) << line;
        }
        return out;
    }

    AndroidTest::TempFolder folder;
    Support::World w;
    MessageLog log;
    std::vector<std::vector<std::string>> spawned;
    std::vector<std::string> copied;
    std::unique_ptr<DesktopSide> side;
};

// One request, what the player does, and the single answer that must come back.
struct AdCase {
    const char* name;
    const char* request;
    Ads ads;
    double skipAfter;  // seconds; negative: watched to the end
    const char* answer;
    double answerAfter;  // seconds of game clock until the answer is delivered
};

void PrintTo(const AdCase& c, std::ostream* os) {
    *os << c.name;
}

class DesktopAd : public testing::TestWithParam<AdCase> {};

TEST_P(DesktopAd, SendsExactlyOneMatchingAnswer) {
    const AdCase& c = GetParam();
    DesktopWorld d(c.ads);
    d.Listen();
    d.Call(c.request);
    uint64_t requested = d.w.loop.FrameCount();
    int answerFrame = int(c.answerAfter * 60 + 0.5);
    if (c.skipAfter >= 0) {
        d.w.Run(c.skipAfter);
        ASSERT_TRUE(d.side->Overlay().IsCardShowing());
        // The player taps the card's skip button.
        DesktopOverlay& o = d.side->Overlay();
        auto* skip = (o.CurrentKind() == Kind::FREE_GAME ? o.game.close : o.skipButton)
                         ->GetComponent<OverlaySkipButton>();
        ASSERT_NE(skip, nullptr);
        skip->OnPointerClick({});
        EXPECT_FALSE(d.side->Overlay().IsCardShowing());
    }
    if (answerFrame > 1) {
        d.w.loop.Step(answerFrame - int(d.w.loop.FrameCount() - requested) - 1);
        EXPECT_TRUE(d.log.entries.empty()) << "not before its time";
    }
    d.w.Step(1);
    ASSERT_EQ(d.log.Methods(), std::vector<std::string>{c.answer});
    d.w.Run(10);
    EXPECT_EQ(d.log.entries.size(), 1u) << "exactly one answer";
    EXPECT_FALSE(d.side->Overlay().IsCardShowing());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DesktopAd,
    testing::Values(
        AdCase{"FreeGameWatched", "ShowAdVideo", Ads::OWN, -1, "videoCallBack", 3 + 1.0 / 60},
        AdCase{"FreeGameClosed", "ShowAdVideo", Ads::OWN, 1, "videoCallBackFail", 1 + 1.0 / 60},
        AdCase{"InterstitialEndsAtOnce", "ShowAdInt", Ads::OWN, -1, "interstitialAdCallBack", 1.0 / 60},
        AdCase{"VideoWatched", "ShowAdVideo", Ads::STAND_INS, -1, "videoCallBack", 3 + 1.0 / 60},
        AdCase{"VideoSkipped", "ShowAdVideo", Ads::STAND_INS, 1, "videoCallBackFail", 1 + 1.0 / 60},
        AdCase{"InterstitialShown", "ShowAdInt", Ads::STAND_INS, -1, "interstitialAdCallBack", 2 + 1.0 / 60},
        AdCase{"InterstitialSkipped", "ShowAdInt", Ads::STAND_INS, 0.5, "interstitialAdBackFail",
               0.5 + 1.0 / 60},
        AdCase{"NoAdsVideo", "ShowAdVideo", Ads::NONE, -1, "videoCallBackFail", 1.0 / 60},
        AdCase{"NoAdsInterstitial", "ShowAdInt", Ads::NONE, -1, "interstitialAdBackFail", 1.0 / 60}),
    [](const testing::TestParamInfo<AdCase>& p) { return std::string(p.param.name); });

TEST(DesktopSide, RequestsWhileACardShowsEachGetTheirAnswerInTurn) {
    DesktopWorld d(Ads::STAND_INS);
    d.Listen();
    d.Call("ShowAdVideo");
    d.Call("ShowAdInt");
    d.Call("ShowDlInt");
    EXPECT_EQ(d.side->Overlay().CardCount(), 3u);
    d.w.Run(3.1);
    EXPECT_EQ(d.log.Methods(), std::vector<std::string>{"videoCallBack"});
    EXPECT_EQ(d.side->Overlay().CurrentKind(), Kind::INTERSTITIAL);
    d.w.Run(2);
    EXPECT_EQ(d.log.Methods(), (std::vector<std::string>{"videoCallBack", "interstitialAdCallBack"}));
    d.w.Run(3);
    EXPECT_EQ(d.log.entries.size(), 2u) << "the second interstitial kind has no answer";
    EXPECT_FALSE(d.side->Overlay().IsCardShowing());
}

TEST(DesktopSide, ThroughTheBridgeAVideoRewardsOnlyWhenWatched) {
    DesktopWorld d;
    d.w.scene.CreateObject("OcMessage").AddComponent<OcMessage>();
    d.w.Step();
    AdsManager& ads = AdsManager::Instance();
    ads.SetSide(d.side.get());
    std::vector<bool> results;
    ASSERT_TRUE(ads.IsReadyRewardedVideo());
    ads.ShowRewardedVideo([&](bool r) { results.push_back(r); });
    d.w.Run(3.2);
    ads.ShowRewardedVideo([&](bool r) { results.push_back(r); });
    d.w.Run(1);
    d.side->Overlay().Skip();
    d.w.Step();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST(DesktopSide, CardCountsDownOnItsOwnCanvasAboveTheGame) {
    DesktopWorld d(Ads::STAND_INS);
    DesktopOverlay& o = d.side->Overlay();
    auto* canvas = o.GetGameObject().GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_GE(canvas->sortingOrder, 30000);
    EXPECT_FALSE(o.card->ActiveInHierarchy());

    d.Call("ShowAdVideo");
    EXPECT_TRUE(o.card->ActiveInHierarchy());
    EXPECT_EQ(o.title->text, "REWARDED VIDEO");
    EXPECT_EQ(o.body->text, "3");
    EXPECT_EQ(o.skipLabel->text, "SKIP");
    d.w.Run(0.5);
    EXPECT_EQ(o.body->text, "3");
    EXPECT_NEAR(o.progress->fillAmount, 0.5f / 3, 0.01f);
    d.w.Run(0.6);
    EXPECT_EQ(o.body->text, "2");
    d.w.Run(1.5);
    EXPECT_EQ(o.body->text, "1");
}

TEST(DesktopSide, BannerVideoElementAndDlInterstitialShowOnlyAsStandIns) {
    for (Ads ads : {Ads::OWN, Ads::STAND_INS, Ads::NONE}) {
        DesktopWorld d(ads);
        DesktopOverlay& o = d.side->Overlay();
        const bool shown = ads == Ads::STAND_INS;
        d.Call("ShowBanner");
        d.Call("ShowDlVideo");
        d.Call("ShowDlInt");
        EXPECT_EQ(o.IsBannerShowing(), shown);
        EXPECT_EQ(o.banner->ActiveInHierarchy(), shown);
        EXPECT_EQ(o.IsVideoElementShowing(), shown);
        EXPECT_EQ(o.IsCardShowing(), shown);
        d.Call("HideBanner");
        d.Call("HideDlVideo");
        EXPECT_FALSE(o.IsBannerShowing());
        EXPECT_FALSE(o.IsVideoElementShowing());
    }
}

TEST(DesktopSide, AVideoIsTheGamesOwnCardWithAnotherFreeGame) {
    DesktopWorld d;
    d.Listen();
    d.side->SetFreeGames({{"neverball", "Neverball", "Applications/neverball", "https://neverball.org/"},
                          {"0ad", "0 A.D.", "Applications/0ad", "https://play0ad.com/"}});
    DesktopOverlay& o = d.side->Overlay();
    d.Call("ShowAdVideo");
    ASSERT_EQ(o.CurrentKind(), Kind::FREE_GAME);
    EXPECT_TRUE(o.game.root->ActiveInHierarchy());
    EXPECT_FALSE(o.card->ActiveInHierarchy()) << "no stand-in card behind it";
    EXPECT_EQ(o.game.title->text, "TRY THIS FREE GAME");
    EXPECT_EQ(o.game.name->text, "Neverball");
    EXPECT_EQ(o.game.page->text, "neverball.org");
    EXPECT_TRUE(o.game.visit->ActiveInHierarchy());
    EXPECT_EQ(o.game.visitLabel->text, "VISIT");
    EXPECT_EQ(o.game.closeLabel->text, "CLOSE");
    // The countdown runs down the video's three seconds.
    EXPECT_EQ(o.game.countdown->text, "REWARD IN 3");
    d.w.Run(1.1);
    EXPECT_EQ(o.game.countdown->text, "REWARD IN 2");
    EXPECT_NEAR(o.game.progress->fillAmount, 1.1f / 3, 0.02f);
    d.w.Run(1.0);
    EXPECT_EQ(o.game.countdown->text, "REWARD IN 1");
    EXPECT_TRUE(d.log.entries.empty());
    d.w.Run(1.0);
    EXPECT_EQ(d.log.Methods(), std::vector<std::string>{"videoCallBack"});
    EXPECT_FALSE(o.game.root->ActiveInHierarchy());

    // The next video shows the next game; its close fails the video, as the phone's skip.
    d.Call("ShowAdVideo");
    EXPECT_EQ(o.game.name->text, "0 A.D.");
    d.w.Run(0.5);
    o.game.close->GetComponent<OverlaySkipButton>()->OnPointerClick({});
    d.w.Step();
    EXPECT_EQ(d.log.Methods(), (std::vector<std::string>{"videoCallBack", "videoCallBackFail"}));
    d.Call("ShowAdVideo");
    EXPECT_EQ(o.game.name->text, "Neverball") << "round again";
}

TEST(DesktopSide, AFreeGamesVisitLinkOpensOnlyAnHttpsPage) {
    struct Case {
        const char* page;
        bool opened;
    } cases[] = {
        {"https://neverball.org/", true},
        {"http://neverball.org/", false},
        {"file:///etc/passwd", false},
        {"https://x.org/\"; rm -rf ~", false},
    };
    for (const Case& c : cases) {
        DesktopWorld d;
        d.Listen();
        d.side->SetFreeGames({{"neverball", "Neverball", "Applications/neverball", c.page}});
        DesktopOverlay& o = d.side->Overlay();
        d.Call("ShowAdVideo");
        testing::internal::CaptureStderr();
        o.game.visit->GetComponent<OverlayVisitButton>()->OnPointerClick({});
        std::string said = testing::internal::GetCapturedStderr();
        if (c.opened) {
            EXPECT_EQ(d.spawned, (std::vector<std::vector<std::string>>{{"xdg-open", c.page}}));
        } else {
            EXPECT_TRUE(d.spawned.empty()) << c.page;
            EXPECT_NE(said.find("not opened"), std::string::npos) << c.page;
        }
        // A visit is no answer: the card runs on and the video still counts when it ends.
        EXPECT_TRUE(o.IsCardShowing()) << c.page;
        d.w.Run(3.1);
        EXPECT_EQ(d.log.Methods(), std::vector<std::string>{"videoCallBack"}) << c.page;
    }
}

TEST(DesktopSide, AFreeGameCardWithoutGamesStillCountsDownAndCloses) {
    DesktopWorld d;
    d.Listen();
    DesktopOverlay& o = d.side->Overlay();
    d.Call("ShowAdVideo");
    EXPECT_EQ(o.ShownGame(), nullptr);
    EXPECT_FALSE(o.game.visit->ActiveInHierarchy()) << "no link to nowhere";
    EXPECT_EQ(o.game.countdown->text, "REWARD IN 3");
    o.Visit();
    EXPECT_TRUE(d.spawned.empty());
    o.Skip();
    d.w.Step();
    EXPECT_EQ(d.log.Methods(), std::vector<std::string>{"videoCallBackFail"});
}

TEST(DesktopSide, ReadinessFollowsNoAds) {
    DesktopWorld ads(Ads::OWN), none(Ads::NONE);
    EXPECT_TRUE(ads.side->Ask("IsAdVideoEnable"));
    EXPECT_TRUE(ads.side->Ask("IsAdInterEnable"));
    EXPECT_FALSE(none.side->Ask("IsAdVideoEnable"));
    EXPECT_FALSE(none.side->Ask("IsAdInterEnable"));
    EXPECT_FALSE(ads.side->Ask("IsLow"));
    EXPECT_FALSE(ads.side->Ask("SomethingNew"));
}

TEST(DesktopSide, EveryCallIsOneJsonLine) {
    DesktopWorld d;
    d.Call("AfEvent", Args{"StoreCoinBall", "7"});
    d.Call("AfRevive", Args{3, 1, 2, 40});
    d.Call("AfEvent", Args{"quote\" and\nnewline", "\xff\xfe not utf-8"});
    d.Call("ShowAppRate");
    d.side->Ask("IsAdVideoEnable");

    auto lines = d.EventLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["method"], "AfEvent");
    EXPECT_EQ(lines[0]["args"], nlohmann::json::parse(R"(["StoreCoinBall","7"])"));
    EXPECT_EQ(lines[0]["time"], 1'700'000'000);
    EXPECT_EQ(lines[1]["args"], nlohmann::json::parse("[3,1,2,40]"));
    EXPECT_EQ(lines[2]["args"][0], "quote\" and\nnewline");
    EXPECT_TRUE(lines[2]["args"][1].is_string());
    EXPECT_EQ(lines[3]["method"], "ShowAppRate");
    EXPECT_EQ(lines[4]["method"], "IsAdVideoEnable");
    EXPECT_EQ(lines[4]["answer"], true);
}

// The record is written by hand; each line must be the text nlohmann has always written for it.
TEST(DesktopSide, EachLineIsTheTextOfItsJsonDocument) {
    struct Case {
        const char* method;
        Args args;
    };
    const std::vector<Case> cases = {
        {"ShowAppRate", {}},
        {"AfRevive", {3, -1, 2147483647, -2147483647 - 1}},
        {"AfEvent", {"StoreCoinBall", "7", ""}},
        {"AfEvent", {"quote\" back\\ tab\t nl\n cr\r bell\x07 del\x7f"}},
        {"AfEvent", {"caf\xc3\xa9 \xe2\x82\xac", "\xff\xfe not utf-8", "cut \xe2\x82"}},
        {"Odd\"Method", {7, "x"}},
    };
    DesktopWorld d;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        d.Call(c.method, c.args);
        nlohmann::json line;
        line["time"] = 1'700'000'000;
        line["method"] = c.method;
        line["args"] = nlohmann::json::array();
        for (const Argument& a : c.args) {
            if (const auto* i = std::get_if<int32_t>(&a))
                line["args"].push_back(*i);
            else
                line["args"].push_back(std::get<std::string>(a));
        }
        expected.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    for (const char* question : {"IsAdVideoEnable", "IsLow"}) {
        nlohmann::json line;
        line["answer"] = d.side->Ask(question);
        line["time"] = 1'700'000'000;
        line["method"] = question;
        line["args"] = nlohmann::json::array();
        expected.push_back(line.dump());
    }
    ASSERT_NE(expected[expected.size() - 2], expected.back()) << "both answers are written";
    std::ifstream in(d.folder.path / DesktopSideSettings::kEventsFileName);
    std::vector<std::string> written;
    for (std::string text; std::getline(in, text);) written.push_back(text);
    EXPECT_EQ(written, expected);
}

TEST(DesktopSide, AnEventFileThatCannotBeWrittenIsReportedOnce) {
    AndroidTest::TempFolder blocker;
    std::ofstream(blocker.path / "not-a-folder") << "x";
    testing::internal::CaptureStderr();
    {
        DesktopWorld d(Ads::OWN, blocker.path / "not-a-folder");
        d.Listen();
        for (int i = 0; i < 5; ++i) d.Call("AfStartLevel", Args{i, 0});
        d.Call("ShowAdInt");
        d.w.Run(2.1);
        EXPECT_EQ(d.log.Methods(), std::vector<std::string>{"interstitialAdCallBack"}) << "the game goes on";
        EXPECT_TRUE(d.side->Events().HasReportedFailure());
    }
    std::string said = testing::internal::GetCapturedStderr();
    size_t first = said.find("events are not recorded");
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("events are not recorded", first + 1), std::string::npos) << said;
}

// A link in the event record's place is never followed: what it points to stays as it was.
TEST(DesktopSide, AnEventFileThatIsALinkIsNotWrittenThrough) {
    AndroidTest::TempFolder dir, outside;
    const auto target = outside.path / "elsewhere";
    std::ofstream(target) << "";
    std::filesystem::create_symlink(target, dir.path / DesktopSideSettings::kEventsFileName);
    testing::internal::CaptureStderr();
    {
        DesktopWorld d(Ads::OWN, dir.path);
        for (int i = 0; i < 3; ++i) d.Call("AfStartLevel", Args{i, 0});
        EXPECT_TRUE(d.side->Events().HasReportedFailure());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        said.find("events are not recorded in " + (dir.path / DesktopSideSettings::kEventsFileName).string() +
                  ": it is a symbolic link, which the game does not follow"),
        std::string::npos)
        << said;
    EXPECT_EQ(std::filesystem::file_size(target), 0u);
}

// As the game runs: the store, the event record and the leaderboard in one folder, whatever its
// mode and the umask, over older files others could read, or in a folder made for them.
TEST(DesktopSide, EveryFileInTheSaveFolderIsPrivate) {
    enum class Start { Open0755, OlderFiles, Missing };
    for (Start start : {Start::Open0755, Start::OlderFiles, Start::Missing}) {
        SCOPED_TRACE(static_cast<int>(start));
        AndroidTest::TempFolder root;
        const auto dir = start == Start::Missing ? root.path / "share" / "velmora" : root.path;
        ASSERT_EQ(chmod(root.path.c_str(), 0755), 0);
        if (start == Start::OlderFiles) {
            for (const char* name : {DesktopSideSettings::kEventsFileName, Leaderboard::kFileName}) {
                std::ofstream(dir / name)
                    << (std::string_view(name) == Leaderboard::kFileName ? "{\"scores\": []}" : "");
                chmod((dir / name).c_str(), 0644);
            }
        }
        const mode_t previous = umask(0);
        {
            DesktopWorld d(Ads::OWN, dir);
            d.Call("AfStartLevel", Args{1, 0});
            d.Call("UploadScore", Args{120});
            auto store = Engine::Store::Open(dir, Engine::Store::Options{.log = nullptr});
            store->SetInt("best", 120);
            EXPECT_TRUE(store->Save());
            umask(previous);
            std::vector<std::string> names;
            for (const auto& item : std::filesystem::directory_iterator(dir)) {
                struct stat info {};
                ASSERT_EQ(stat(item.path().c_str(), &info), 0);
                EXPECT_EQ(info.st_mode & 07777, 0600u) << item.path();
                names.push_back(item.path().filename().string());
            }
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names,
                      (std::vector<std::string>{"events.jsonl", "leaderboard.json", "progress.db",
                                                "progress.db-shm", "progress.db-wal", "progress.lock"}));
        }
        if (start == Start::Missing) {
            for (const auto& folder : {root.path / "share", dir}) {
                struct stat info {};
                ASSERT_EQ(stat(folder.c_str(), &info), 0);
                EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
            }
        }
    }
}

struct LinkCase {
    const char* name;
    const char* method;
    Args args;
    std::string address;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class DesktopLink : public testing::TestWithParam<LinkCase> {};

TEST_P(DesktopLink, OpensTheHttpsPageThroughTheOpener) {
    DesktopWorld d;
    d.Call(GetParam().method, GetParam().args);
    ASSERT_EQ(d.spawned.size(), 1u);
    EXPECT_EQ(d.spawned[0], (std::vector<std::string>{"xdg-open", GetParam().address}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DesktopLink,
    testing::Values(
        LinkCase{"Rate", "ShowRate", {}, "https://play.google.com/store/apps/details?id=com.velmora.game"},
        LinkCase{"Social", "OpenFacebook", {}, "https://www.facebook.com/velmoragame"},
        LinkCase{"MoreGames",
                 "ShowMoreGame",
                 {},
                 "https://play.google.com/store/apps/developer?id=Velmora%20Games"},
        LinkCase{"Application", "OpenApplication", Args{"com.other.game", "com.other.game"},
                 "https://play.google.com/store/apps/details?id=com.other.game"},
        LinkCase{"HostileId", "OpenApplication", Args{"x; rm -rf ~ &id=", "b"},
                 "https://play.google.com/store/apps/details?id=x%3B%20rm%20-rf%20~%20%26id%3D"}),
    [](const testing::TestParamInfo<LinkCase>& p) { return std::string(p.param.name); });

TEST(DesktopSide, AnApplicationOpensItsOwnPageOnceThePagesAreKnown) {
    struct Case {
        const char* id;
        std::string opened;  // empty: nothing reaches the opener
    } cases[] = {
        {"neverball", "https://neverball.org/"},
        {"0ad", "https://play0ad.com/"},
        {"com.other.game", "https://play.google.com/store/apps/details?id=com.other.game"},
        {"sneaky", ""},
    };
    DesktopWorld d;
    d.Call("OpenApplication", Args{"neverball", "Applications/neverball"});
    ASSERT_EQ(d.spawned.size(), 1u);
    EXPECT_EQ(d.spawned[0][1], "https://play.google.com/store/apps/details?id=neverball")
        << "before the pages";
    d.side->SetFreeGames({{"neverball", "Neverball", "Applications/neverball", "https://neverball.org/"},
                          {"0ad", "0 A.D.", "Applications/0ad", "https://play0ad.com/"},
                          {"sneaky", "Sneaky", "Applications/sneaky", "file:///etc/passwd"}});
    for (const Case& c : cases) {
        d.spawned.clear();
        testing::internal::CaptureStderr();
        d.Call("OpenApplication", Args{c.id, "Applications/x"});
        std::string said = testing::internal::GetCapturedStderr();
        if (c.opened.empty()) {
            EXPECT_TRUE(d.spawned.empty()) << c.id;
            EXPECT_NE(said.find("not opened"), std::string::npos) << c.id;
        } else {
            ASSERT_EQ(d.spawned.size(), 1u) << c.id;
            EXPECT_EQ(d.spawned[0], (std::vector<std::string>{"xdg-open", c.opened}));
        }
    }
}

TEST(DesktopSide, NothingButHttpsReachesTheOpener) {
    DesktopWorld d;
    DesktopSideSettings s;
    s.saveDir = d.folder.path;
    s.links.socialPage = "file:///etc/passwd";
    s.spawner = [&](const std::vector<std::string>& argv) {
        d.spawned.push_back(argv);
        return true;
    };
    DesktopSide side(d.w.scene, d.w.messages, s);
    testing::internal::CaptureStderr();
    side.Call("OpenFacebook", {});
    const Args empty{""};
    side.Call("OpenApplication", empty);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not opened"), std::string::npos);
    EXPECT_TRUE(d.spawned.empty());
}

TEST(DesktopSide, ClipboardGetsTheText) {
    DesktopWorld d;
    d.Call("CopyTextToClipboard", Args{"VELMORA-42"});
    EXPECT_EQ(d.copied, std::vector<std::string>{"VELMORA-42"});
}

TEST(DesktopSide, ClipboardWithoutAWindowIsReported) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Engine::CopyToClipboard("text"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("clipboard"), std::string::npos);
}

TEST(DesktopSide, UploadedScoresShowOnTheLeaderboardCard) {
    DesktopWorld d;
    d.Call("UploadScore", Args{250});
    d.Call("UploadScore", Args{900});
    d.Call("UploadScore", Args{"not a number"});
    d.Call("ShowLeadBoard");
    DesktopOverlay& o = d.side->Overlay();
    ASSERT_TRUE(o.IsCardShowing());
    EXPECT_EQ(o.CurrentKind(), Kind::LEADERBOARD);
    EXPECT_EQ(o.title->text, "BEST SCORES");
    EXPECT_EQ(o.body->text, "1.  900\n2.  250");
    EXPECT_EQ(o.skipLabel->text, "CLOSE");
    EXPECT_TRUE(std::filesystem::exists(d.folder.path / Leaderboard::kFileName));

    DesktopWorld fresh;
    fresh.Call("ShowLeadBoard");
    EXPECT_EQ(fresh.side->Overlay().body->text, "No scores yet");
}

TEST(DesktopSide, LeavesTheSceneWithoutItsOverlay) {
    Support::World w;
    AndroidTest::TempFolder folder;
    size_t before = w.scene.ObjectCount();
    {
        DesktopSideSettings s;
        s.saveDir = folder.path;
        DesktopSide side(w.scene, w.messages, s);
        side.Call("ShowAdVideo", {});
        EXPECT_GT(w.scene.ObjectCount(), before);
    }
    w.Step(2);
    EXPECT_EQ(w.scene.ObjectCount(), before);
    EXPECT_EQ(w.messages.Pending(), 0u);
}

}  // namespace
