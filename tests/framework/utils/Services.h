#pragma once
// The services the utilities run over, fresh for each test: an in-memory store, a clock fixed
// at a known instant, a seeded generator.
#include <memory>

#include "engine/core/Services.h"
#include "engine/random/Random.h"
#include "engine/store/Store.h"
#include "engine/time/Clock.h"

struct TestServices {
    TestServices() : scope(Make()) {}

    Engine::Services Make() {
        Engine::Services services;
        services.store = store.get();
        services.clock = &clock;
        services.random = &random;
        return services;
    }

    std::unique_ptr<Engine::Store> store = Engine::Store::InMemory();
    Engine::Clock clock;
    Engine::Random random{12345};
    Engine::ServicesScope scope;
};
