#pragma once
// The base of every game node: a node that knows the game controller.
#include "framework/node/Node.h"

namespace Korvo::Application {

class Controller;

class Entity : public Korvo::Node {
public:
    Controller* controller = nullptr;

    // Seconds of game clock since the application started; 0 with no clock.
    static double GameTime();
};

}  // namespace Korvo::Application
