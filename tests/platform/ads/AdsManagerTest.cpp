#include "platform/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "engine/store/Store.h"
#include "tests/support/World.h"

namespace Korvo::Application::Android {
void PrintTo(const RecordingSide::Record& r, std::ostream* os) {
    *os << r.method << (r.question ? "?" : "") << "(";
    for (size_t i = 0; i < r.arguments.size(); ++i) {
        if (i) *os << ", ";
        if (const auto* n = std::get_if<int32_t>(&r.arguments[i]))
            *os << *n;
        else
            *os << '"' << std::get<std::string>(r.arguments[i]) << '"';
    }
    *os << ")";
}
}  // namespace Korvo::Application::Android

namespace {

using Korvo::Application::AdsManager;
using Record = Korvo::Application::Android::RecordingSide::Record;
using Args = std::vector<Korvo::Application::Android::Argument>;

struct OperationCase {
    const char* name;
    std::function<void(AdsManager&)> operation;
    Record expected;
};

void PrintTo(const OperationCase& c, std::ostream* os) {
    *os << c.name;
}

class Operation : public testing::TestWithParam<OperationCase> {};

TEST_P(Operation, CallsItsPhoneMethodWithItsArguments) {
    Support::World w;
    GetParam().operation(w.Ads());
    ASSERT_EQ(w.side.Records().size(), 1u);
    EXPECT_EQ(w.side.Records()[0], GetParam().expected);
}

auto Ignore = [](bool) {};

INSTANTIATE_TEST_SUITE_P(
    Table, Operation,
    testing::Values(
        OperationCase{"ShowBanner", [](AdsManager& a) { a.ShowBanner(); }, {"ShowBanner", {}}},
        OperationCase{"HideBanner", [](AdsManager& a) { a.HideBanner(); }, {"HideBanner", {}}},
        OperationCase{"IsReadyRewardedVideo",
                      [](AdsManager& a) { a.IsReadyRewardedVideo(); },
                      {"IsAdVideoEnable", {}, true}},
        OperationCase{
            "IsReadyInterAd", [](AdsManager& a) { a.IsReadyInterAd(); }, {"IsAdInterEnable", {}, true}},
        OperationCase{
            "ShowInterstitial", [](AdsManager& a) { a.ShowInterstitial(Ignore); }, {"ShowAdInt", {}}},
        OperationCase{
            "ShowRewardedVideo", [](AdsManager& a) { a.ShowRewardedVideo(Ignore); }, {"ShowAdVideo", {}}},
        OperationCase{"ShowMoreGame", [](AdsManager& a) { a.ShowMoreGame(); }, {"ShowMoreGame", {}}},
        OperationCase{
            "UploadScore", [](AdsManager& a) { a.UploadScore(0, 123); }, {"UploadScore", Args{123}}},
        OperationCase{"IsLowMem", [](AdsManager& a) { a.IsLowMem(); }, {"IsLow", {}, true}},
        OperationCase{
            "AfStartLevel", [](AdsManager& a) { a.AfStartLevel(4, 2); }, {"AfStartLevel", Args{4, 2}}},
        OperationCase{"AfFailLevel", [](AdsManager& a) { a.AfFailLevel(5, 0); }, {"AfFailLevel", Args{5, 0}}},
        OperationCase{"AfPassLevel", [](AdsManager& a) { a.AfPassLevel(6, 3); }, {"AfPassLevel", Args{6, 3}}},
        OperationCase{
            "AfRevive", [](AdsManager& a) { a.AfRevive(7, 2, 1, 9); }, {"AfRevive", Args{7, 2, 1, 9}}},
        OperationCase{"AfContinuePromotion",
                      [](AdsManager& a) { a.AfContinuePromotion(3); },
                      {"AfContinuePromotion", Args{3}}},
        OperationCase{"AfEvent",
                      [](AdsManager& a) { a.AfEvent(AdsManager::WHEEL_VIDEO, "1"); },
                      {"AfEvent", Args{"WheelVideo", "1"}}},
        OperationCase{"AfEventStoreItem",
                      [](AdsManager& a) { a.AfEvent(AdsManager::STORE_COIN_BALL, 7); },
                      {"AfEvent", Args{"StoreCoinBall", "7"}}},
        OperationCase{"OpenApplication",
                      [](AdsManager& a) { a.OpenApplication("id.one", "com.one"); },
                      {"OpenApplication", Args{"id.one", "com.one"}}},
        OperationCase{"CopyToClipboard",
                      [](AdsManager& a) { a.CopyToClipboard("code 42"); },
                      {"CopyTextToClipboard", Args{"code 42"}}},
        OperationCase{"ShowAppRate", [](AdsManager& a) { a.ShowAppRate(); }, {"ShowAppRate", {}}},
        OperationCase{"Rate", [](AdsManager& a) { a.Rate(); }, {"ShowRate", {}}},
        OperationCase{"ShowLeaderboard", [](AdsManager& a) { a.ShowLeaderboard(); }, {"ShowLeadBoard", {}}},
        OperationCase{"OpenFacebook", [](AdsManager& a) { a.OpenFacebook(); }, {"OpenFacebook", {}}},
        OperationCase{"ShowDlVideo", [](AdsManager& a) { a.ShowDlVideo(); }, {"ShowDlVideo", {}}},
        OperationCase{"HideDlVideo", [](AdsManager& a) { a.HideDlVideo(); }, {"HideDlVideo", {}}}),
    [](const testing::TestParamInfo<OperationCase>& p) { return std::string(p.param.name); });

TEST(AdsManager, QuestionsGiveThePhoneSidesAnswer) {
    Support::World w;
    AdsManager& ads = w.Ads();
    EXPECT_FALSE(ads.IsReadyRewardedVideo());
    w.side.SetAnswer("IsAdVideoEnable", true);
    w.side.SetAnswer("IsLow", true);
    EXPECT_TRUE(ads.IsReadyRewardedVideo());
    EXPECT_TRUE(ads.IsLowMem());
    EXPECT_FALSE(ads.IsReadyInterAd());
}

TEST(AdsManager, WithoutAPhoneSideNothingIsReady) {
    Support::World w;
    AdsManager& ads = AdsManager::Instance();
    ads.SetSide(nullptr);
    bool called = false;
    ads.ShowRewardedVideo([&](bool) { called = true; });
    EXPECT_FALSE(ads.IsReadyRewardedVideo());
    EXPECT_FALSE(called);
    EXPECT_TRUE(ads.HasPendingRewardedVideo());
}

TEST(AdsManager, EventNamesAreThePhoneSidesOwn) {
    EXPECT_EQ(AdsManager::UI_MORE_SHOW, "screen_more");
    EXPECT_EQ(AdsManager::BALL_TUZI, "ball_tuzi");
    EXPECT_EQ(AdsManager::PROMOTION_VIDEO, "PromotionVideo");
    EXPECT_EQ(AdsManager::WHEEL_VIDEO, "WheelVideo");
    EXPECT_EQ(AdsManager::STORE_COIN_BALL, "StoreCoinBall");
    EXPECT_EQ(AdsManager::STORE_VIDEO_BALL, "StoreVideoBall");
    EXPECT_EQ(AdsManager::NEWBALL_VIDEO, "NewballVideo");
    EXPECT_EQ(AdsManager::NEWBALL_COIN, "NewballCoin");
    EXPECT_EQ(AdsManager::FINISH_COIN, "FinisCoin");
    EXPECT_EQ(AdsManager::FINISH_BALL, "FinishBall");
}

TEST(AdsManager, NumberLabelsAreDecimalText) {
    Support::World w;
    AdsManager& ads = w.Ads();
    const std::vector<std::pair<int, std::string>> cases = {
        {12, "12"}, {0, "0"}, {6, "6"}, {-3, "-3"}, {2147483647, "2147483647"}};
    for (const auto& [label, text] : cases) ads.AfEvent(AdsManager::STORE_VIDEO_BALL, label);
    ASSERT_EQ(w.side.Records().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(w.side.Records()[i].arguments, (Args{"StoreVideoBall", cases[i].second})) << cases[i].first;
}

// The lost run's interstitial: shown only once 10 s of game clock have passed since Init or the
// last one shown this way.
struct GuardCase {
    double secondsAfterInit;
    bool shown;
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.secondsAfterInit << " s";
}

class FailInterstitialGuard : public testing::TestWithParam<GuardCase> {};

TEST_P(FailInterstitialGuard, ShowsOnlyOutsideTheGuard) {
    Support::World w;
    w.clock.SetGameTime(3);
    AdsManager& ads = w.Ads();
    ASSERT_DOUBLE_EQ(ads.LastIntAdTime(), 13);
    w.clock.SetGameTime(3 + GetParam().secondsAfterInit);

    std::vector<bool> results;
    ads.ShowFailInterstitial([&](bool r) { results.push_back(r); });

    if (GetParam().shown) {
        EXPECT_EQ(w.side.CallsTo("ShowAdInt").size(), 1u);
        EXPECT_TRUE(results.empty()) << "waits for the phone's answer";
        EXPECT_TRUE(ads.HasPendingInterstitial());
        EXPECT_DOUBLE_EQ(ads.LastIntAdTime(), 3 + GetParam().secondsAfterInit + 10);
    } else {
        EXPECT_TRUE(w.side.Records().empty());
        EXPECT_EQ(results, std::vector<bool>{true}) << "called back at once with true";
        EXPECT_FALSE(ads.HasPendingInterstitial());
        EXPECT_DOUBLE_EQ(ads.LastIntAdTime(), 13);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FailInterstitialGuard,
                         testing::Values(GuardCase{0, false}, GuardCase{0.5, false}, GuardCase{9.99, false},
                                         GuardCase{10, true}, GuardCase{10.01, true}, GuardCase{60, true}));

TEST(AdsManager, TwoLostRunsWithinTenSecondsShowOneAd) {
    Support::World w;
    AdsManager& ads = w.Ads();
    std::vector<bool> results;
    auto record = [&](bool r) { results.push_back(r); };

    w.clock.SetGameTime(20);
    ads.ShowFailInterstitial(record);
    w.clock.SetGameTime(29.5);
    ads.ShowFailInterstitial(record);
    EXPECT_EQ(w.side.CallsTo("ShowAdInt").size(), 1u);
    EXPECT_EQ(results, std::vector<bool>{true}) << "the second answered at once";
    EXPECT_DOUBLE_EQ(ads.LastIntAdTime(), 30) << "an ad not shown does not move the guard";
    EXPECT_TRUE(ads.HasPendingInterstitial()) << "the first still waits for its answer";

    w.clock.SetGameTime(30);
    ads.ShowFailInterstitial(record);
    EXPECT_EQ(w.side.CallsTo("ShowAdInt").size(), 2u);
}

TEST(AdsManager, FailInterstitialWithoutCallbackInsideTheGuardDoesNothing) {
    Support::World w;
    AdsManager& ads = w.Ads();
    bool earlier = false;
    ads.ShowInterstitial([&](bool) { earlier = true; });
    w.side.Clear();
    w.clock.SetGameTime(4);

    ads.ShowFailInterstitial(nullptr);
    EXPECT_TRUE(w.side.Records().empty());
    EXPECT_DOUBLE_EQ(ads.LastIntAdTime(), 10);
    EXPECT_TRUE(ads.HasPendingInterstitial()) << "the pending callback is left alone";
    ads.InterstitialCallBackSucc();
    EXPECT_TRUE(earlier);
}

TEST(AdsManager, WonLevelInterstitialIgnoresTheGuardAndLeavesIt) {
    Support::World w;
    AdsManager& ads = w.Ads();
    w.clock.SetGameTime(2);
    ads.ShowInterstitial([](bool) {});
    EXPECT_EQ(w.side.CallsTo("ShowAdInt").size(), 1u);
    EXPECT_DOUBLE_EQ(ads.LastIntAdTime(), 10);

    w.clock.SetGameTime(12);
    ads.ShowInterstitial([](bool) {});
    EXPECT_DOUBLE_EQ(ads.LastIntAdTime(), 10);
    ads.ShowFailInterstitial([](bool) {});
    EXPECT_EQ(w.side.CallsTo("ShowAdInt").size(), 3u);
}

TEST(AdsManager, InitRestartsTheGuardAndReloadsTheCount) {
    Support::World w;
    w.store->SetInt("bc.dlTime", 5);
    w.clock.SetGameTime(7);
    AdsManager& ads = w.Ads();
    EXPECT_DOUBLE_EQ(ads.LastIntAdTime(), 17) << "the first use creates and initialises";
    EXPECT_EQ(ads.DlTime(), 5);

    w.clock.SetGameTime(40);
    w.store->SetInt("bc.dlTime", 9);
    ads.Init();
    EXPECT_DOUBLE_EQ(ads.LastIntAdTime(), 50);
    EXPECT_EQ(ads.DlTime(), 9);
}

// Each kind of ad has one slot: the matching message empties it and calls what it held, once.
struct ResultCase {
    const char* name;
    bool video;  // which slot the request fills
    std::function<void(AdsManager&)> result;
    bool expected;
};

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

class Result : public testing::TestWithParam<ResultCase> {};

void Request(AdsManager& ads, bool video, AdsManager::Callback cb) {
    if (video)
        ads.ShowRewardedVideo(std::move(cb));
    else
        ads.ShowInterstitial(std::move(cb));
}

TEST_P(Result, CallsOnlyTheLatestCallbackOnce) {
    Support::World w;
    AdsManager& ads = w.Ads();
    std::vector<bool> first, second, other;
    Request(ads, GetParam().video, [&](bool r) { first.push_back(r); });
    Request(ads, GetParam().video, [&](bool r) { second.push_back(r); });
    Request(ads, !GetParam().video, [&](bool r) { other.push_back(r); });

    GetParam().result(ads);
    GetParam().result(ads);

    EXPECT_TRUE(first.empty()) << "a replaced callback is never called";
    EXPECT_EQ(second, std::vector<bool>{GetParam().expected});
    EXPECT_TRUE(other.empty()) << "the other kind's slot is untouched";
}

TEST_P(Result, WithNothingPendingDoesNothing) {
    Support::World w;
    AdsManager& ads = w.Ads();
    std::vector<bool> other;
    Request(ads, !GetParam().video, [&](bool r) { other.push_back(r); });
    GetParam().result(ads);
    EXPECT_TRUE(other.empty());
    EXPECT_TRUE(GetParam().video ? ads.HasPendingInterstitial() : ads.HasPendingRewardedVideo());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Result,
    testing::Values(
        ResultCase{"VideoSucceeded", true, [](AdsManager& a) { a.RewardedVideoCallBackSucc(); }, true},
        ResultCase{"VideoFailed", true, [](AdsManager& a) { a.RewardedVideoCallBackFail(); }, false},
        ResultCase{"InterstitialShown", false, [](AdsManager& a) { a.InterstitialCallBackSucc(); }, true},
        ResultCase{"InterstitialFailedGoesOn", false, [](AdsManager& a) { a.InterstitialCallBackFail(); },
                   true}),
    [](const testing::TestParamInfo<ResultCase>& p) { return std::string(p.param.name); });

TEST(AdsManager, ACallbackMayRequestTheNextAd) {
    Support::World w;
    AdsManager& ads = w.Ads();
    int second = 0;
    ads.ShowRewardedVideo([&](bool) { ads.ShowRewardedVideo([&](bool) { ++second; }); });
    ads.RewardedVideoCallBackSucc();
    EXPECT_TRUE(ads.HasPendingRewardedVideo()) << "the new request keeps its slot";
    EXPECT_EQ(second, 0);
    ads.RewardedVideoCallBackFail();
    EXPECT_EQ(second, 1);
}

TEST(AdsManager, FirstDlIntIsOnlyCountedAndTheCountIsStoredUnsaved) {
    auto dir = std::filesystem::path(testing::TempDir()) / "velmora-ads-dltime";
    std::filesystem::remove_all(dir);
    {
        Support::World w(Support::WithStore(Engine::Store::Open(dir)));
        AdsManager& ads = w.Ads();
        ads.ShowDlInt();
        EXPECT_TRUE(w.side.CallsTo("ShowDlInt").empty());
        EXPECT_EQ(w.store->GetInt("bc.dlTime", -1), 1);
        EXPECT_TRUE(w.store->HasPendingWrites()) << "written without forcing a save";

        ads.ShowDlInt();
        ads.ShowDlInt();
        EXPECT_EQ(w.side.CallsTo("ShowDlInt").size(), 2u);
        EXPECT_EQ(w.store->GetInt("bc.dlTime", -1), 3);
        EXPECT_EQ(ads.DlTime(), 3);
        w.store->Save();
    }
    {
        // A later start goes on counting from the stored value: no free first request again.
        Support::World w(Support::WithStore(Engine::Store::Open(dir)));
        AdsManager& ads = w.Ads();
        EXPECT_EQ(ads.DlTime(), 3);
        ads.ShowDlInt();
        EXPECT_EQ(w.side.CallsTo("ShowDlInt").size(), 1u);
    }
    std::filesystem::remove_all(dir);
}

TEST(AdsManager, MoreGameAndRateMarkTheMoreGameFlag) {
    for (auto op : {&AdsManager::ShowMoreGame, &AdsManager::Rate}) {
        Support::World w;
        AdsManager& ads = w.Ads();
        EXPECT_FALSE(ads.HasShowMoreGame());
        ads.ShowAppRate();
        ads.OpenFacebook();
        EXPECT_FALSE(ads.HasShowMoreGame());
        (ads.*op)();
        EXPECT_TRUE(ads.HasShowMoreGame());
    }
}

}  // namespace
