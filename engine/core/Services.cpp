#include "engine/core/Services.h"

namespace Engine {

namespace {
Services& Installed() {
    static Services services;
    return services;
}
}  // namespace

Services& Services::Current() { return Installed(); }

ServicesScope::ServicesScope(const Services& services) : previous(Installed()) { Installed() = services; }

ServicesScope::~ServicesScope() { Installed() = previous; }

}  // namespace Engine
