#pragma once
// A test world that makes live framework nodes, with components wired before they wake.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/node/Node.h"
#include "tests/support/World.h"

namespace Support {

struct NodeWorld : ::testing::Test {
    World w;

    template <class F>
    Korvo::Node& Make(F&& wire, bool ui = false) {
        auto& o =
            ui ? w.scene.CreateUIObject("n", nullptr, false) : w.scene.CreateObject("n", nullptr, false);
        wire(o);
        auto& n = o.AddComponent<Korvo::Node>();
        n.autocreate = true;
        o.SetActive(true);
        w.Step();
        return n;
    }
    Korvo::Node& Plain(bool ui = false) {
        return Make([](Engine::GameObject&) {}, ui);
    }
};

}  // namespace Support
