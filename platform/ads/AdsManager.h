#pragma once
// The one game-side door to the phone's platform: ads, analytics events, rating, leaderboard,
// outside links, clipboard and the low-memory question. Each operation calls one method of the
// phone side's AdManager class by name; the game side only spaces interstitials after lost runs,
// counts ShowDlInt requests and keeps one pending callback per kind of ad.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/android/PhoneSide.h"

namespace Korvo::Application {

class AdsManager {
public:
    using Callback = std::function<void(bool)>;

    // Analytics event names, the first argument of AfEvent.
    static constexpr std::string_view UI_MORE_SHOW = "screen_more";
    static constexpr std::string_view BALL_TUZI = "ball_tuzi";
    static constexpr std::string_view PROMOTION_VIDEO = "PromotionVideo";
    static constexpr std::string_view WHEEL_VIDEO = "WheelVideo";
    static constexpr std::string_view STORE_COIN_BALL = "StoreCoinBall";
    static constexpr std::string_view STORE_VIDEO_BALL = "StoreVideoBall";
    static constexpr std::string_view NEWBALL_VIDEO = "NewballVideo";
    static constexpr std::string_view NEWBALL_COIN = "NewballCoin";
    static constexpr std::string_view FINISH_COIN = "FinisCoin";
    static constexpr std::string_view FINISH_BALL = "FinishBall";

    // Seconds of game clock after start, and after each lost run's interstitial, in which
    // ShowFailInterstitial shows nothing.
    static constexpr double kInterstitialSpacing = 10.0;
    static constexpr const char* kDlTimeKey = "bc.dlTime";

    // The service scope's instance, created and initialised on first use there.
    static AdsManager& Instance();

    // The phone side every call goes to; not owned, must outlive its use. Null: no phone.
    void SetSide(Android::PhoneSide* side);
    Android::PhoneSide& Side() const { return *side; }

    // Restarts the interstitial spacing and reloads dlTime from the store.
    void Init();

    void ShowBanner();
    void HideBanner();
    bool IsReadyRewardedVideo();
    bool IsReadyInterAd();
    void ShowInterstitial(Callback callback);
    void ShowFailInterstitial(Callback callback);
    void ShowRewardedVideo(Callback callback);
    void ShowMoreGame();
    bool HasShowMoreGame() const { return hasShowMg; }
    // Only the score reaches the phone side.
    void UploadScore(int index, int score);
    bool IsLowMem();
    void AfStartLevel(int level, int count);
    void AfFailLevel(int level, int count);
    void AfPassLevel(int level, int count);
    void AfRevive(int level, int levelCount, int reviveCount, int total);
    void AfContinuePromotion(int day);
    void AfEvent(std::string_view key, std::string_view lable);
    // A number label as the phone side gets it: decimal text.
    void AfEvent(std::string_view key, int lable);
    void OpenApplication(std::string_view id, std::string_view bundle);
    void CopyToClipboard(std::string_view input);
    void ShowAppRate();
    void Rate();
    void ShowLeaderboard();
    void OpenFacebook();
    void ShowDlInt();
    void ShowDlVideo();
    void HideDlVideo();

    // The results the phone side reports; each empties its slot and calls what it held, once.
    void RewardedVideoCallBackSucc();
    void RewardedVideoCallBackFail();
    void InterstitialCallBackSucc();
    // A failed interstitial lets the game go on exactly as a shown one.
    void InterstitialCallBackFail();

    bool HasPendingRewardedVideo() const { return static_cast<bool>(_success); }
    bool HasPendingInterstitial() const { return static_cast<bool>(_intAdsuccess); }
    double LastIntAdTime() const { return lastIntAdTime; }
    int DlTime() const { return dlTime; }

    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

private:
    AdsManager();
    static double Now();
    static void Finish(Callback& slot, bool result);
    void Call(std::string_view method);
    // Every request reaches the phone side through these two, and the trace.
    void Send(std::string_view method, std::span<const Android::Argument> arguments);
    bool Ask(std::string_view method);

    Android::NullSide noPhone;
    Android::PhoneSide* side = &noPhone;
    bool hasShowMg = false;
    Callback _success;
    Callback _intAdsuccess;
    double lastIntAdTime = 0;
    int dlTime = 0;
    std::string traceArguments;  // reused
};

}  // namespace Korvo::Application
