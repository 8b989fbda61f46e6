#pragma once
// The scene object the phone side reports to. It registers under its object's name with the
// engine's message queue when it wakes, so results arrive on the main thread at the start of a
// logic frame, and hands them to AdsManager.
#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/MessageQueue.h"

namespace Korvo::Application {

class OcMessage : public Engine::Behaviour, public Engine::MessageReceiver {
public:
    ~OcMessage() override;

    // The timed present's first reward popup, set by the game once its controller exists.
    std::function<void()> onNotifyAd;

    void Awake() override;
    void Start() override;
    void OnMessage(std::string_view method, std::string_view argument) override;

    void videoCallBack();
    void videoCallBackFail();
    void interstitialAdCallBack();
    void interstitialAdBackFail();
    void notifyAdCallBack();

private:
    Engine::MessageQueue* registeredWith = nullptr;
};

}  // namespace Korvo::Application
