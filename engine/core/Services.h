#pragma once
// The one place the running game's engine services are found. The application (or a test
// fixture) owns every service and installs them for its lifetime with a ServicesScope; the
// framework's static helpers reach them here, and the framework's singletons live in the
// scope's ScopedObjects.
#include <memory>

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
class ScopedObjects;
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
    // Null in a set handed to a ServicesScope: the scope makes its own.
    ScopedObjects* objects = nullptr;

    // The installed set; every pointer is null when none is installed.
    static Services& Current();
    // The installed scope's singletons; outside any scope, ones that last the whole process.
    static ScopedObjects& Objects();
};

// Installs a set of services for its lifetime and restores the previous set after. A set copied
// from the installed one shares its singletons; a set without them gets fresh ones, which go
// with the scope.
class ServicesScope {
public:
    explicit ServicesScope(const Services& services);
    ~ServicesScope();
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

private:
    Services previous;
    std::unique_ptr<ScopedObjects> own;
};

}  // namespace Engine
