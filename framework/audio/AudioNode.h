#pragma once
// Marks the place from which positional sounds play. When it loads it becomes a child of
// `parent`, keeping its local placement.
#include "framework/node/Node.h"

namespace Korvo::Audio {

class Node : public Korvo::Node {
public:
    Korvo::Node* parent = nullptr;

protected:
    void OnStart() override;
};

}  // namespace Korvo::Audio
