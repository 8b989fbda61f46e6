#include "engine/core/Services.h"

#include "engine/core/ScopedObjects.h"

namespace Engine {

namespace {
Services& Installed() {
    static Services services;
    return services;
}
}  // namespace

Services& Services::Current() {
    return Installed();
}

ScopedObjects& Services::Objects() {
    if (ScopedObjects* objects = Installed().objects) return *objects;
    static ScopedObjects outside;
    return outside;
}

ServicesScope::ServicesScope(const Services& services) : previous(Installed()) {
    Installed() = services;
    if (!services.objects) {
        own = std::make_unique<ScopedObjects>();
        Installed().objects = own.get();
    }
}

ServicesScope::~ServicesScope() {
    // The singletons go while their services are still installed.
    own.reset();
    Installed() = previous;
}

}  // namespace Engine
