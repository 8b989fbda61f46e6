#pragma once
// The one place the running game's engine services are found. The application (or a test
// fixture) owns every service and installs them for its lifetime with a ServicesScope; the
// framework's static helpers reach them here.

namespace Engine {

class Scene;
class Loop;
class Clock;
class Random;
class Store;
class Resources;
class AssetCache;
class AudioSystem;
class PhysicsWorld;
class Input;
class MessageQueue;
class Locale;
namespace Tween {
class Manager;
}

struct Services {
    Scene* scene = nullptr;
    Loop* loop = nullptr;
    Clock* clock = nullptr;
    Random* random = nullptr;
    Store* store = nullptr;
    Resources* resources = nullptr;
    AssetCache* assets = nullptr;
    AudioSystem* audio = nullptr;
    PhysicsWorld* physics = nullptr;
    Input* input = nullptr;
    MessageQueue* messages = nullptr;
    Locale* locale = nullptr;
    Tween::Manager* tweens = nullptr;

    // The installed set; every pointer is null when none is installed.
    static Services& Current();
};

// Installs a set of services for its lifetime and restores the previous set after.
class ServicesScope {
public:
    explicit ServicesScope(const Services& services);
    ~ServicesScope();
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

private:
    Services previous;
};

}  // namespace Engine
