#pragma once
#include "framework/node/Node.h"

// A node that counts its lifecycle hooks.
struct Probe : Korvo::Node {
    int starts = 0, creates = 0, destroys = 0;
    void OnStart() override { ++starts; }
    void OnCreate() override { ++creates; }
    void OnDestroy() override { ++destroys; }
};
