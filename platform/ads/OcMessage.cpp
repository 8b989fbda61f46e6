#include "platform/ads/OcMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "platform/ads/AdsManager.h"
#include "platform/android/ResultMessages.h"

namespace Korvo::Application {

using Android::ResultMessages;

OcMessage::~OcMessage() {
    // A queue that is no longer installed may already be gone; it cannot deliver to us then.
    if (registeredWith && registeredWith == Engine::Services::Current().messages)
        registeredWith->Unregister(this);
}

void OcMessage::Awake() {
    Engine::MessageQueue* queue = Engine::Services::Current().messages;
    if (!queue || registeredWith) return;
    queue->Register(GetGameObject().GetName(), this);
    registeredWith = queue;
}

void OcMessage::Start() {
    AdsManager::Instance().Init();
}

void OcMessage::OnMessage(std::string_view method, std::string_view /*argument*/) {
    if (method == ResultMessages::videoCallBack)
        videoCallBack();
    else if (method == ResultMessages::videoCallBackFail)
        videoCallBackFail();
    else if (method == ResultMessages::interstitialAdCallBack)
        interstitialAdCallBack();
    else if (method == ResultMessages::interstitialAdBackFail)
        interstitialAdBackFail();
    else if (method == ResultMessages::notifyAdCallBack)
        notifyAdCallBack();
}

void OcMessage::videoCallBack() {
    AdsManager::Instance().RewardedVideoCallBackSucc();
}
void OcMessage::videoCallBackFail() {
    AdsManager::Instance().RewardedVideoCallBackFail();
}
void OcMessage::interstitialAdCallBack() {
    AdsManager::Instance().InterstitialCallBackSucc();
}
void OcMessage::interstitialAdBackFail() {
    AdsManager::Instance().InterstitialCallBackFail();
}

void OcMessage::notifyAdCallBack() {
    if (onNotifyAd) onNotifyAd();
}

}  // namespace Korvo::Application
