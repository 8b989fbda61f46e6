#include "framework/node/Pool.h"

#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/node/Node.h"
#include "framework/node/NodePause.h"

namespace Korvo {

Node* Pool::Create() {
    // Grow before counting the take, so a refused copy leaves the live range intact.
    if (parameters.index + 1 >= parameters.capacity) CreateElement();
    parameters.index += 1;
    parameters.count += 1;
    return elements[size_t(parameters.index)]->Create(true);
}

void Pool::CreateElement() {
    if (!reference) throw std::logic_error("Pool has no reference to copy");
    Engine::GameObject& made = Engine::Instantiate(GetScene(), reference, container);
    Node* node = made.GetComponent<Node>();
    if (!node) throw std::logic_error("Pool reference '" + made.GetName() + "' carries no Node");
    elements.push_back(node);
    node->poolIndex = parameters.capacity;
    node->states.pool = true;
    node->pool = this;
    parameters.capacity += 1;
}

void Pool::Reserve(int count) {
    if (count > int(elements.capacity())) elements.reserve(size_t(count));
    while (parameters.capacity < count) CreateElement();
}

void Pool::Destroy(int index) {
    // A slot outside the live range was already returned: hand it back once per take.
    if (parameters.index < 0 || index < 0 || index > parameters.index) return;
    Swap(index, parameters.index);
    elements[size_t(index)]->poolIndex = index;
    elements[size_t(parameters.index)]->poolIndex = parameters.index;
    parameters.count -= 1;
    parameters.index -= 1;
}

void Pool::Swap(int index1, int index2) {
    std::swap(elements[size_t(index1)], elements[size_t(index2)]);
}

void Pool::Clear() {
    for (Node* node : elements) {
        if (!node->states.create) continue;
        node->states.pool = false;
        node->Destroy(false);
        node->states.pool = true;
        parameters.index -= 1;
    }
    parameters.count = 0;
}

void Pool::Pause() {
    for (Node* node : elements)
        if (node->states.create) Node_Pause::Pause(node);
}

void Pool::Resume() {
    for (Node* node : elements)
        if (node->states.create) Node_Pause::Resume(node);
}

}  // namespace Korvo
