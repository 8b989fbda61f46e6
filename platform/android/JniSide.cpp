#include "platform/android/JniSide.h"

#include <cstdio>
#include <vector>

#include "engine/core/MessageQueue.h"
#include "platform/android/Utf16.h"

namespace Korvo::Application::Android {

namespace {

// The queue Java's messages go to. Java threads may call in at any moment, also while a side
// is being made or torn down, so it is reached under its lock.
struct Inbox {
    std::mutex mutex;
    Engine::MessageQueue* queue = nullptr;
    static Inbox& Instance() {
        static Inbox inbox;
        return inbox;
    }
};

// Clears a pending Java exception after printing it; true when there was one.
bool Failed(JNIEnv* env, const char* what, std::string_view name = {}) {
    if (!env->ExceptionCheck()) return false;
    std::fprintf(stderr, "velmora: Java failed in %s %s:\n", what, std::string(name).c_str());
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// The calling thread's environment, attaching it for the scope when it was not attached.
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm) : machine(vm) {
        if (!vm) return;
        void* raw = nullptr;
        jint state = vm->GetEnv(&raw, JNI_VERSION_1_6);
        if (state == JNI_OK) {
            env = static_cast<JNIEnv*>(raw);
        } else if (state == JNI_EDETACHED) {
#ifdef __ANDROID__
            if (vm->AttachCurrentThread(&env, nullptr) == JNI_OK) attached = true;
#else
            if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) attached = true;
#endif
            if (!attached) env = nullptr;
        }
    }
    ~ThreadEnv() {
        if (attached) machine->DetachCurrentThread();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;
    JNIEnv* env = nullptr;

private:
    JavaVM* machine;
    bool attached = false;
};

// Local references made during one call are dropped at its end: the game's thread never returns
// to Java, so nothing else would free them.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* e) : env(e), ok(env->PushLocalFrame(16) == 0) {
        if (!ok) Failed(env, "making room for a call");
    }
    ~LocalFrame() {
        if (ok) env->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    JNIEnv* env;
    bool ok;
};

std::string FromJava(JNIEnv* env, jstring s) {
    if (!s) return {};
    jsize length = env->GetStringLength(s);
    std::u16string units(size_t(length), u'\0');
    env->GetStringRegion(s, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (Failed(env, "reading a string")) return {};
    return Utf16ToUtf8(units);
}

jstring ToJava(JNIEnv* env, const std::string& s) {
    std::u16string units = Utf8ToUtf16(s);
    // NewString takes UTF-16 as it is: text that is not modified UTF-8 cannot trip the VM.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
}

void JNICALL SendMessage(JNIEnv* env, jclass, jstring receiver, jstring method, jstring argument) {
    std::string r = FromJava(env, receiver);
    std::string m = FromJava(env, method);
    std::string a = FromJava(env, argument);
    Inbox& inbox = Inbox::Instance();
    std::lock_guard lock(inbox.mutex);
    if (inbox.queue) inbox.queue->Post(std::move(r), std::move(m), std::move(a));
}

jclass GlobalClass(JNIEnv* env, const std::string& name) {
    jclass local = env->FindClass(name.c_str());
    if (Failed(env, "finding class", name) || !local) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

JavaVM* VmOf(JNIEnv* env) {
    JavaVM* vm = nullptr;
    if (env && env->GetJavaVM(&vm) != JNI_OK) return nullptr;
    return vm;
}

}  // namespace

JniSide::JniSide(JavaVM* machine, Engine::MessageQueue& queue, JniSideSettings options)
    : vm(machine), messages(queue), settings(std::move(options)) {
    ThreadEnv scope(vm);
    if (!scope.env) {
        std::fprintf(stderr, "velmora: no Java environment for the phone side\n");
        return;
    }
    Connect(scope.env);
}

JniSide::JniSide(JNIEnv* env, Engine::MessageQueue& queue, JniSideSettings options)
    : JniSide(VmOf(env), queue, std::move(options)) {}

void JniSide::Connect(JNIEnv* env) {
    adManager = GlobalClass(env, settings.adManagerClass);
    bridge = settings.bridgeClass == settings.adManagerClass && adManager
                 ? static_cast<jclass>(env->NewGlobalRef(adManager))
                 : GlobalClass(env, settings.bridgeClass);
    if (!bridge) return;
    {
        std::lock_guard lock(Inbox::Instance().mutex);
        Inbox::Instance().queue = &messages;
    }
    JNINativeMethod native{const_cast<char*>(settings.nativeMethod.c_str()),
                           const_cast<char*>(kNativeSignature), reinterpret_cast<void*>(&SendMessage)};
    registered = env->RegisterNatives(bridge, &native, 1) == JNI_OK;
    if (Failed(env, "registering", settings.nativeMethod)) registered = false;
}

JniSide::~JniSide() {
    {
        std::lock_guard lock(Inbox::Instance().mutex);
        if (Inbox::Instance().queue == &messages) Inbox::Instance().queue = nullptr;
    }
    ThreadEnv scope(vm);
    if (!scope.env) return;
    if (adManager) scope.env->DeleteGlobalRef(adManager);
    if (bridge) scope.env->DeleteGlobalRef(bridge);
}

std::string JniSide::SignatureOf(std::span<const Argument> arguments, char result) {
    std::string s = "(";
    for (const Argument& a : arguments) s += std::holds_alternative<int32_t>(a) ? "I" : "Ljava/lang/String;";
    s += ')';
    s += result;
    return s;
}

jmethodID JniSide::Method(JNIEnv* env, std::string_view method, const std::string& signature) {
    std::string key = std::string(method) + signature;
    std::lock_guard lock(methodsMutex);
    if (auto it = methods.find(key); it != methods.end()) return it->second;
    std::string name(method);
    jmethodID id = env->GetStaticMethodID(adManager, name.c_str(), signature.c_str());
    // A missing method is said once, then skipped.
    if (Failed(env, "finding method", key)) id = nullptr;
    methods.emplace(std::move(key), id);
    return id;
}

void JniSide::Call(std::string_view method, std::span<const Argument> arguments) {
    if (!adManager) return;
    ThreadEnv scope(vm);
    if (!scope.env) return;
    JNIEnv* env = scope.env;
    LocalFrame frame(env);
    if (!frame.ok) return;
    jmethodID id = Method(env, method, SignatureOf(arguments, 'V'));
    if (!id) return;
    std::vector<jvalue> values(arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (const auto* n = std::get_if<int32_t>(&arguments[i])) {
            values[i].i = jint(*n);
        } else {
            values[i].l = ToJava(env, std::get<std::string>(arguments[i]));
            if (Failed(env, "passing a string to", method) || !values[i].l) return;
        }
    }
    env->CallStaticVoidMethodA(adManager, id, values.data());
    Failed(env, "calling", method);
}

bool JniSide::Ask(std::string_view method) {
    if (!adManager) return false;
    ThreadEnv scope(vm);
    if (!scope.env) return false;
    JNIEnv* env = scope.env;
    LocalFrame frame(env);
    if (!frame.ok) return false;
    jmethodID id = Method(env, method, "()Z");
    if (!id) return false;
    jboolean answer = env->CallStaticBooleanMethodA(adManager, id, nullptr);
    if (Failed(env, "asking", method)) return false;
    return answer == JNI_TRUE;
}

}  // namespace Korvo::Application::Android
