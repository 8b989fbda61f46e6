#include "platform/ads/AdsManager.h"

#include <array>
#include <charconv>
#include <limits>
#include <utility>

#include "engine/core/ScopedObjects.h"
#include "engine/core/Services.h"
#include "engine/time/Clock.h"
#include "framework/utils/Storage.h"
#include "framework/utils/Trace.h"

namespace Korvo::Application {

using Android::Argument;

namespace {
// The scope's instance; AdsManager itself can only be made here.
struct Installed {
    std::unique_ptr<AdsManager> instance;
};
}  // namespace

AdsManager& AdsManager::Instance() {
    Installed& slot = Engine::Services::Objects().Get<Installed>();
    if (!slot.instance) {
        slot.instance.reset(new AdsManager());
        slot.instance->Init();
    }
    return *slot.instance;
}

AdsManager::AdsManager() = default;

void AdsManager::SetSide(Android::PhoneSide* phone) {
    side = phone ? phone : &noPhone;
}

double AdsManager::Now() {
    const Engine::Clock* clock = Engine::Services::Current().clock;
    return clock ? clock->GameTime() : 0.0;
}

void AdsManager::Init() {
    lastIntAdTime = Now() + kInterstitialSpacing;
    // Without a store (a bare test or tool) the count starts from nothing.
    dlTime = Engine::Services::Current().store ? Storage::GetInt(kDlTimeKey, 0) : 0;
}

void AdsManager::Call(std::string_view method) {
    Send(method, {});
}

void AdsManager::Send(std::string_view method, std::span<const Argument> arguments) {
    if (Trace::IsOpen()) {
        traceArguments.clear();
        for (const Argument& a : arguments) {
            if (!traceArguments.empty()) traceArguments += ',';
            if (const int32_t* i = std::get_if<int32_t>(&a))
                traceArguments += std::to_string(*i);
            else
                traceArguments += std::get<std::string>(a);
        }
        Trace::Write("ads", {{"method", method}, {"args", traceArguments}});
    }
    side->Call(method, arguments);
}

bool AdsManager::Ask(std::string_view method) {
    bool answer = side->Ask(method);
    Trace::Write("ads", {{"method", method}, {"answer", answer}});
    return answer;
}

void AdsManager::ShowBanner() {
    Call("ShowBanner");
}
void AdsManager::HideBanner() {
    Call("HideBanner");
}
bool AdsManager::IsReadyRewardedVideo() {
    return Ask("IsAdVideoEnable");
}
bool AdsManager::IsReadyInterAd() {
    return Ask("IsAdInterEnable");
}

void AdsManager::ShowInterstitial(Callback callback) {
    _intAdsuccess = std::move(callback);
    Call("ShowAdInt");
}

void AdsManager::ShowFailInterstitial(Callback callback) {
    double now = Now();
    if (lastIntAdTime > now) {
        if (callback) callback(true);
        return;
    }
    lastIntAdTime = now + kInterstitialSpacing;
    ShowInterstitial(std::move(callback));
}

void AdsManager::ShowRewardedVideo(Callback callback) {
    _success = std::move(callback);
    Call("ShowAdVideo");
}

void AdsManager::ShowMoreGame() {
    hasShowMg = true;
    Call("ShowMoreGame");
}

void AdsManager::UploadScore(int /*index*/, int score) {
    const std::array<Argument, 1> args{score};
    Send("UploadScore", args);
}

bool AdsManager::IsLowMem() {
    return Ask("IsLow");
}

void AdsManager::AfStartLevel(int level, int count) {
    const std::array<Argument, 2> args{level, count};
    Send("AfStartLevel", args);
}

void AdsManager::AfFailLevel(int level, int count) {
    const std::array<Argument, 2> args{level, count};
    Send("AfFailLevel", args);
}

void AdsManager::AfPassLevel(int level, int count) {
    const std::array<Argument, 2> args{level, count};
    Send("AfPassLevel", args);
}

void AdsManager::AfRevive(int level, int levelCount, int reviveCount, int total) {
    const std::array<Argument, 4> args{level, levelCount, reviveCount, total};
    Send("AfRevive", args);
}

void AdsManager::AfContinuePromotion(int day) {
    const std::array<Argument, 1> args{day};
    Send("AfContinuePromotion", args);
}

void AdsManager::AfEvent(std::string_view key, std::string_view lable) {
    const std::array<Argument, 2> args{std::string(key), std::string(lable)};
    Send("AfEvent", args);
}

void AdsManager::AfEvent(std::string_view key, int lable) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, lable).ptr;
    AfEvent(key, std::string_view(digits, size_t(end - digits)));
}

void AdsManager::OpenApplication(std::string_view id, std::string_view bundle) {
    const std::array<Argument, 2> args{std::string(id), std::string(bundle)};
    Send("OpenApplication", args);
}

void AdsManager::CopyToClipboard(std::string_view input) {
    const std::array<Argument, 1> args{std::string(input)};
    Send("CopyTextToClipboard", args);
}

void AdsManager::ShowAppRate() {
    Call("ShowAppRate");
}

void AdsManager::Rate() {
    hasShowMg = true;
    Call("ShowRate");
}

void AdsManager::ShowLeaderboard() {
    Call("ShowLeadBoard");
}
void AdsManager::OpenFacebook() {
    Call("OpenFacebook");
}

void AdsManager::ShowDlInt() {
    if (dlTime < std::numeric_limits<int>::max()) ++dlTime;
    if (Engine::Services::Current().store) Storage::SetInt(kDlTimeKey, dlTime);
    // The first request after installation is only counted.
    if (dlTime >= 2) Call("ShowDlInt");
}

void AdsManager::ShowDlVideo() {
    Call("ShowDlVideo");
}
void AdsManager::HideDlVideo() {
    Call("HideDlVideo");
}

void AdsManager::Finish(Callback& slot, bool result) {
    if (!slot) return;
    // Emptied before the call, so the callback may make the next request of its kind.
    Callback callback = std::exchange(slot, nullptr);
    callback(result);
}

void AdsManager::RewardedVideoCallBackSucc() {
    Trace::Write("ads.result",
                 {{"kind", "video"}, {"shown", true}, {"pending", static_cast<bool>(_success)}});
    Finish(_success, true);
}
void AdsManager::RewardedVideoCallBackFail() {
    Trace::Write("ads.result",
                 {{"kind", "video"}, {"shown", false}, {"pending", static_cast<bool>(_success)}});
    Finish(_success, false);
}
void AdsManager::InterstitialCallBackSucc() {
    Trace::Write("ads.result",
                 {{"kind", "interstitial"}, {"shown", true}, {"pending", static_cast<bool>(_intAdsuccess)}});
    Finish(_intAdsuccess, true);
}
void AdsManager::InterstitialCallBackFail() {
    Trace::Write("ads.result",
                 {{"kind", "interstitial"}, {"shown", false}, {"pending", static_cast<bool>(_intAdsuccess)}});
    Finish(_intAdsuccess, true);
}

}  // namespace Korvo::Application
