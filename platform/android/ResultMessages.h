#pragma once
// The receiver and the methods the phone side names when it reports back.
#include <string_view>

namespace Korvo::Application::Android {

struct ResultMessages {
    // Scene name of the object that receives the results.
    static constexpr std::string_view receiver = "OcMessage";

    static constexpr std::string_view videoCallBack = "videoCallBack";
    static constexpr std::string_view videoCallBackFail = "videoCallBackFail";
    static constexpr std::string_view interstitialAdCallBack = "interstitialAdCallBack";
    static constexpr std::string_view interstitialAdBackFail = "interstitialAdBackFail";
    static constexpr std::string_view notifyAdCallBack = "notifyAdCallBack";
};

}  // namespace Korvo::Application::Android
