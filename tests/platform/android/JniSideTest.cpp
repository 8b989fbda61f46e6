// The JNI side against a real, embedded JVM and a Java AdManager that records its calls. A
// process holds one JVM, so it is made once for the whole executable.
#include "platform/android/JniSide.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "platform/ads/AdsManager.h"
#include "platform/ads/OcMessage.h"
#include "platform/android/Utf16.h"
#include "tests/support/World.h"

namespace {

using namespace Korvo::Application::Android;
using Korvo::Application::AdsManager;
using Korvo::Application::OcMessage;

JavaVM* vm = nullptr;
JNIEnv* mainEnv = nullptr;

class Jvm : public testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + VELMORA_JNI_TEST_CLASSES;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs");  // leave the process's signals to us
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&mainEnv), &args), JNI_OK);
    }
    void TearDown() override {
        if (vm) vm->DestroyJavaVM();
    }
};

const testing::Environment* const jvm = testing::AddGlobalTestEnvironment(new Jvm);

constexpr const char* kClass = "com/velmora/bridgetest/AdManager";

jclass TestClass() {
    jclass c = mainEnv->FindClass(kClass);
    EXPECT_NE(c, nullptr);
    return c;
}

std::string Text(jstring s) {
    std::u16string units(size_t(mainEnv->GetStringLength(s)), u'\0');
    mainEnv->GetStringRegion(s, 0, jsize(units.size()), reinterpret_cast<jchar*>(units.data()));
    return Utf16ToUtf8(units);
}

// What the Java side recorded since the last look.
std::vector<std::string> TakeCalls() {
    jclass c = TestClass();
    jmethodID take = mainEnv->GetStaticMethodID(c, "takeCalls", "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(mainEnv->CallStaticObjectMethod(c, take));
    std::vector<std::string> out;
    for (jsize i = 0; i < mainEnv->GetArrayLength(array); ++i) {
        auto s = static_cast<jstring>(mainEnv->GetObjectArrayElement(array, i));
        out.push_back(Text(s));
        mainEnv->DeleteLocalRef(s);
    }
    mainEnv->DeleteLocalRef(array);
    mainEnv->DeleteLocalRef(c);
    return out;
}

// Waits until every Java thread that was answering has sent its message.
void AwaitAnswers() {
    jclass c = TestClass();
    mainEnv->CallStaticVoidMethod(c, mainEnv->GetStaticMethodID(c, "awaitAnswers", "()V"));
    EXPECT_FALSE(mainEnv->ExceptionCheck());
    mainEnv->DeleteLocalRef(c);
}

void SetFlag(const char* name, bool value) {
    jclass c = TestClass();
    mainEnv->SetStaticBooleanField(c, mainEnv->GetStaticFieldID(c, name, "Z"), value ? JNI_TRUE : JNI_FALSE);
    mainEnv->DeleteLocalRef(c);
}

void SetText(const char* name, const char* value) {
    jclass c = TestClass();
    jstring s = mainEnv->NewStringUTF(value);
    mainEnv->SetStaticObjectField(c, mainEnv->GetStaticFieldID(c, name, "Ljava/lang/String;"), s);
    mainEnv->DeleteLocalRef(s);
    mainEnv->DeleteLocalRef(c);
}

JniSideSettings TestSettings() {
    JniSideSettings s;
    s.adManagerClass = kClass;
    s.bridgeClass = kClass;
    return s;
}

struct JniWorld : Support::World {
    JniWorld() : jni(vm, messages, TestSettings()) {
        SetFlag("throwing", false);
        SetFlag("videoReady", true);
        SetFlag("interstitialReady", false);
        SetText("videoAnswer", "videoCallBack");
        SetText("interstitialAnswer", "interstitialAdCallBack");
        scene.CreateObject("OcMessage").AddComponent<OcMessage>();
        Step();
        Ads().SetSide(&jni);
        TakeCalls();
    }
    ~JniWorld() { AwaitAnswers(); }
    JniSide jni;
};

TEST(JniSide, SignaturesFollowTheArgumentTypes) {
    const std::vector<Argument> none, one{1}, two{1, 2}, four{1, 2, 3, 4}, strings{"a", "b"}, text{"a"};
    EXPECT_EQ(JniSide::SignatureOf(none, 'V'), "()V");
    EXPECT_EQ(JniSide::SignatureOf(one, 'V'), "(I)V");
    EXPECT_EQ(JniSide::SignatureOf(two, 'V'), "(II)V");
    EXPECT_EQ(JniSide::SignatureOf(four, 'V'), "(IIII)V");
    EXPECT_EQ(JniSide::SignatureOf(strings, 'V'), "(Ljava/lang/String;Ljava/lang/String;)V");
    EXPECT_EQ(JniSide::SignatureOf(text, 'V'), "(Ljava/lang/String;)V");
    EXPECT_EQ(JniSide::SignatureOf(none, 'Z'), "()Z");
}

TEST(JniSide, EveryOperationReachesItsJavaMethodWithItsSignatureAndArguments) {
    JniWorld w;
    ASSERT_TRUE(w.jni.IsConnected());
    AdsManager& ads = AdsManager::Instance();
    auto ignore = [](bool) {};
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { ads.ShowBanner(); }, "ShowBanner()V"},
        {[&] { ads.HideBanner(); }, "HideBanner()V"},
        {[&] { ads.IsReadyRewardedVideo(); }, "IsAdVideoEnable()Z"},
        {[&] { ads.IsReadyInterAd(); }, "IsAdInterEnable()Z"},
        {[&] { ads.ShowInterstitial(ignore); }, "ShowAdInt()V"},
        {[&] { ads.ShowRewardedVideo(ignore); }, "ShowAdVideo()V"},
        {[&] { ads.ShowMoreGame(); }, "ShowMoreGame()V"},
        {[&] { ads.UploadScore(0, 123); }, "UploadScore(I)V 123"},
        {[&] { ads.IsLowMem(); }, "IsLow()Z"},
        {[&] { ads.AfStartLevel(4, 2); }, "AfStartLevel(II)V 4 2"},
        {[&] { ads.AfFailLevel(5, 0); }, "AfFailLevel(II)V 5 0"},
        {[&] { ads.AfPassLevel(6, -3); }, "AfPassLevel(II)V 6 -3"},
        {[&] { ads.AfRevive(7, 2, 1, 2147483647); }, "AfRevive(IIII)V 7 2 1 2147483647"},
        {[&] { ads.AfContinuePromotion(3); }, "AfContinuePromotion(I)V 3"},
        {[&] { ads.AfEvent(AdsManager::STORE_COIN_BALL, 7); },
         "AfEvent(Ljava/lang/String;Ljava/lang/String;)V \"StoreCoinBall\" \"7\""},
        {[&] { ads.OpenApplication("id.one", "com.one"); },
         "OpenApplication(Ljava/lang/String;Ljava/lang/String;)V \"id.one\" \"com.one\""},
        {[&] { ads.CopyToClipboard("code 42"); }, "CopyTextToClipboard(Ljava/lang/String;)V \"code 42\""},
        {[&] { ads.ShowAppRate(); }, "ShowAppRate()V"},
        {[&] { ads.Rate(); }, "ShowRate()V"},
        {[&] { ads.ShowLeaderboard(); }, "ShowLeadBoard()V"},
        {[&] { ads.OpenFacebook(); }, "OpenFacebook()V"},
        {[&] { ads.ShowDlVideo(); }, "ShowDlVideo()V"},
        {[&] { ads.HideDlVideo(); }, "HideDlVideo()V"},
        {[&] {
             ads.ShowDlInt();
             ads.ShowDlInt();
         },
         "ShowDlInt()V"},
    };
    for (const auto& [operation, expected] : cases) {
        operation();
        EXPECT_EQ(TakeCalls(), std::vector<std::string>{expected});
    }
    EXPECT_FALSE(mainEnv->ExceptionCheck());
}

TEST(JniSide, QuestionsGiveJavasAnswers) {
    JniWorld w;
    AdsManager& ads = AdsManager::Instance();
    EXPECT_TRUE(ads.IsReadyRewardedVideo());
    EXPECT_FALSE(ads.IsReadyInterAd());
    EXPECT_FALSE(ads.IsLowMem());
    SetFlag("videoReady", false);
    SetFlag("interstitialReady", true);
    SetFlag("lowMemory", true);
    EXPECT_FALSE(ads.IsReadyRewardedVideo());
    EXPECT_TRUE(ads.IsReadyInterAd());
    EXPECT_TRUE(ads.IsLowMem());
    SetFlag("lowMemory", false);
}

TEST(JniSide, AnswersFromJavaThreadsReachOcMessageOnTheMainThreadAtTheNextFrame) {
    struct Case {
        bool video;
        const char* answer;
        bool expected;
    };
    for (const Case& c :
         {Case{true, "videoCallBack", true}, Case{true, "videoCallBackFail", false},
          Case{false, "interstitialAdCallBack", true}, Case{false, "interstitialAdBackFail", true}}) {
        SCOPED_TRACE(c.answer);
        JniWorld w;
        SetText(c.video ? "videoAnswer" : "interstitialAnswer", c.answer);
        AdsManager& ads = AdsManager::Instance();
        std::vector<bool> results;
        std::vector<std::thread::id> threads;
        auto record = [&](bool r) {
            results.push_back(r);
            threads.push_back(std::this_thread::get_id());
        };
        if (c.video)
            ads.ShowRewardedVideo(record);
        else
            ads.ShowInterstitial(record);

        AwaitAnswers();
        EXPECT_EQ(w.messages.Pending(), 1u) << "Java's thread has posted";
        EXPECT_TRUE(results.empty()) << "but nothing is handed over between frames";
        w.Step();
        EXPECT_EQ(results, std::vector<bool>{c.expected});
        ASSERT_EQ(threads.size(), 1u);
        EXPECT_EQ(threads[0], std::this_thread::get_id());
    }
}

TEST(JniSide, AJavaExceptionIsClearedAndTheCallReportsNothing) {
    JniWorld w;
    AdsManager& ads = AdsManager::Instance();
    SetFlag("throwing", true);
    EXPECT_FALSE(ads.IsReadyRewardedVideo()) << "a question that throws answers false";
    EXPECT_FALSE(mainEnv->ExceptionCheck());
    ads.AfEvent("key", "label");
    EXPECT_FALSE(mainEnv->ExceptionCheck());
    SetFlag("throwing", false);
    TakeCalls();
    EXPECT_TRUE(ads.IsReadyRewardedVideo()) << "and the bridge goes on working";
    ads.ShowBanner();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"IsAdVideoEnable()Z", "ShowBanner()V"}));
}

TEST(JniSide, MissingMethodsAndClassesDoNothing) {
    JniWorld w;
    const std::vector<Argument> wrong{1};
    w.jni.Call("NoSuchMethod", {});
    w.jni.Call("ShowBanner", wrong);
    w.jni.Call("NoSuchMethod", {});
    EXPECT_FALSE(w.jni.Ask("NoSuchQuestion"));
    EXPECT_FALSE(w.jni.Ask("ShowBanner")) << "a void method is no question";
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_FALSE(mainEnv->ExceptionCheck());

    JniSideSettings missing;
    missing.adManagerClass = "com/velmora/bridgetest/Nowhere";
    missing.bridgeClass = "com/velmora/bridgetest/Nowhere";
    JniSide lost(vm, w.messages, missing);
    EXPECT_FALSE(lost.IsConnected());
    lost.Call("ShowBanner", {});
    EXPECT_FALSE(lost.Ask("IsAdVideoEnable"));
    EXPECT_FALSE(mainEnv->ExceptionCheck());
    EXPECT_TRUE(TakeCalls().empty());
}

TEST(JniSide, CallsFromAThreadOutsideTheVmAttachAndDetach) {
    JniWorld w;
    jint afterwards = JNI_OK;
    bool ready = false;
    std::thread worker([&] {
        const std::vector<Argument> args{17};
        w.jni.Call("UploadScore", args);
        ready = w.jni.Ask("IsAdVideoEnable");
        void* env = nullptr;
        afterwards = vm->GetEnv(&env, JNI_VERSION_1_6);
    });
    worker.join();
    EXPECT_TRUE(ready);
    EXPECT_EQ(afterwards, JNI_EDETACHED) << "the thread is left as it was found";
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"UploadScore(I)V 17", "IsAdVideoEnable()Z"}));
}

TEST(JniSide, TextCrossesIntactAndMalformedBytesArriveReplaced) {
    JniWorld w;
    AdsManager& ads = AdsManager::Instance();
    const std::string text = "caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80 \"q\"";
    ads.CopyToClipboard(text);
    ads.CopyToClipboard(std::string("a\0b", 3));
    ads.CopyToClipboard("bad \xFF\xC0 end");
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{
                  "CopyTextToClipboard(Ljava/lang/String;)V \"" + text + "\"",
                  "CopyTextToClipboard(Ljava/lang/String;)V \"" + std::string("a\0b", 3) + "\"",
                  "CopyTextToClipboard(Ljava/lang/String;)V \"bad \xEF\xBF\xBD\xEF\xBF\xBD end\""}));
}

TEST(JniSide, TheAndroidPathStartsFromAnEnvironment) {
    JniWorld w;
    JniSide fromEnv(mainEnv, w.messages, TestSettings());
    EXPECT_TRUE(fromEnv.IsConnected());
    fromEnv.Call("OpenFacebook", {});
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"OpenFacebook()V"});
}

TEST(JniSide, OnceTheSideIsGoneJavasMessagesAreDropped) {
    Support::World w;
    {
        JniSide side(vm, w.messages, TestSettings());
        ASSERT_TRUE(side.IsConnected());
    }
    jclass c = TestClass();
    jstring method = mainEnv->NewStringUTF("videoCallBack");
    mainEnv->CallStaticVoidMethod(c, mainEnv->GetStaticMethodID(c, "answerLater", "(Ljava/lang/String;)V"),
                                  method);
    mainEnv->DeleteLocalRef(method);
    mainEnv->DeleteLocalRef(c);
    AwaitAnswers();
    EXPECT_FALSE(mainEnv->ExceptionCheck());
    EXPECT_EQ(w.messages.Pending(), 0u);
}

}  // namespace
