#pragma once
// The phone side on Android: static methods of the Java class AdManager called through JNI, and
// a native method registered on a Java class through which Java sends the result messages, from
// any of its threads, into the engine's message queue.
//
// Java side (the bridge class may be AdManager itself):
//   static native void sendMessage(String receiver, String method, String argument);
#include <jni.h>

#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/android/PhoneSide.h"

namespace Engine {
class MessageQueue;
}

namespace Korvo::Application::Android {

struct JniSideSettings {
    // Fully qualified, with slashes.
    std::string adManagerClass = "com/velmora/game/AdManager";
    std::string bridgeClass = "com/velmora/game/AdManager";
    std::string nativeMethod = "sendMessage";
};

class JniSide : public PhoneSide {
public:
    static constexpr const char* kNativeSignature =
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

    // Looks the classes up from the calling thread (on Android a thread that knows the
    // application's classes: SDL's, whose environment SDL_AndroidGetJNIEnv gives).
    JniSide(JavaVM* vm, Engine::MessageQueue& messages, JniSideSettings settings = {});
    JniSide(JNIEnv* env, Engine::MessageQueue& messages, JniSideSettings settings = {});
    ~JniSide() override;
    JniSide(const JniSide&) = delete;
    JniSide& operator=(const JniSide&) = delete;

    // The class was found and the native method registered.
    bool IsConnected() const { return adManager != nullptr && registered; }

    // From any thread; one that is not attached to the VM is attached for the call.
    void Call(std::string_view method, std::span<const Argument> arguments) override;
    bool Ask(std::string_view method) override;

    // "(II)V", "(Ljava/lang/String;Ljava/lang/String;)V", "()Z"...
    static std::string SignatureOf(std::span<const Argument> arguments, char result);

private:
    void Connect(JNIEnv* env);
    jmethodID Method(JNIEnv* env, std::string_view method, const std::string& signature);

    JavaVM* vm = nullptr;
    Engine::MessageQueue& messages;
    JniSideSettings settings;
    jclass adManager = nullptr;  // global references
    jclass bridge = nullptr;
    bool registered = false;
    std::mutex methodsMutex;
    std::unordered_map<std::string, jmethodID> methods;  // name + signature; null: not found
};

}  // namespace Korvo::Application::Android
