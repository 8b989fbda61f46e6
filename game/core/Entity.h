#pragma once
// The base of every game node: a node that knows the game controller.
#include "framework/node/Node.h"

namespace Korvo::Application {

class Controller;

class Entity : public Korvo::Node {
public:
    Controller* controller = nullptr;
};

}  // namespace Korvo::Application
