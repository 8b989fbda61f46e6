#include "framework/audio/AudioNode.h"

#include "engine/core/Transform.h"

namespace Korvo::Audio {

void Node::OnStart() {
    Korvo::Node::OnStart();
    if (parent) GetTransform().SetParent(&parent->GetTransform(), false);
}

}  // namespace Korvo::Audio
