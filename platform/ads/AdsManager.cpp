#include "platform/ads/AdsManager.h"

#include <array>
#include <charconv>
#include <limits>
#include <utility>

#include "engine/core/ScopedObjects.h"
#include "engine/core/Services.h"
#include "engine/time/Clock.h"
#include "framework/utils/Storage.h"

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
    side->Call(method, {});
}

void AdsManager::ShowBanner() {
    Call("ShowBanner");
}
void AdsManager::HideBanner() {
    Call("HideBanner");
}
bool AdsManager::IsReadyRewardedVideo() {
    return side->Ask("IsAdVideoEnable");
}
bool AdsManager::IsReadyInterAd() {
    return side->Ask("IsAdInterEnable");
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
    side->Call("UploadScore", args);
}

bool AdsManager::IsLowMem() {
    return side->Ask("IsLow");
}

void AdsManager::AfStartLevel(int level, int count) {
    const std::array<Argument, 2> args{level, count};
    side->Call("AfStartLevel", args);
}

void AdsManager::AfFailLevel(int level, int count) {
    const std::array<Argument, 2> args{level, count};
    side->Call("AfFailLevel", args);
}

void AdsManager::AfPassLevel(int level, int count) {
    const std::array<Argument, 2> args{level, count};
    side->Call("AfPassLevel", args);
}

void AdsManager::AfRevive(int level, int levelCount, int reviveCount, int total) {
    const std::array<Argument, 4> args{level, levelCount, reviveCount, total};
    side->Call("AfRevive", args);
}

void AdsManager::AfContinuePromotion(int day) {
    const std::array<Argument, 1> args{day};
    side->Call("AfContinuePromotion", args);
}

void AdsManager::AfEvent(std::string_view key, std::string_view lable) {
    const std::array<Argument, 2> args{std::string(key), std::string(lable)};
    side->Call("AfEvent", args);
}

void AdsManager::AfEvent(std::string_view key, int lable) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, lable).ptr;
    AfEvent(key, std::string_view(digits, size_t(end - digits)));
}

void AdsManager::OpenApplication(std::string_view id, std::string_view bundle) {
    const std::array<Argument, 2> args{std::string(id), std::string(bundle)};
    side->Call("OpenApplication", args);
}

void AdsManager::CopyToClipboard(std::string_view input) {
    const std::array<Argument, 1> args{std::string(input)};
    side->Call("CopyTextToClipboard", args);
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
    Finish(_success, true);
}
void AdsManager::RewardedVideoCallBackFail() {
    Finish(_success, false);
}
void AdsManager::InterstitialCallBackSucc() {
    Finish(_intAdsuccess, true);
}
void AdsManager::InterstitialCallBackFail() {
    Finish(_intAdsuccess, true);
}

}  // namespace Korvo::Application
