#include "engine/core/Behaviour.h"

#include "engine/core/Scene.h"

namespace Engine {

float Behaviour::DeltaTime() const {
    return GetScene().FrameDelta();
}

}  // namespace Engine
