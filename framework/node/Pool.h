#pragma once
// Hands out copies of one template node and takes them back, so nothing is made or freed
// while a level plays once the pool has grown to its peak.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"

namespace Engine {
class Transform;
}

namespace Korvo {

class Node;

class Pool : public Engine::Behaviour {
public:
    struct Parameters {
        int count = 0;
        int index = -1;
        int capacity = 0;
    };

    Pool() { elements.reserve(16); }

    // Takes an element, makes it live and returns it.
    Node* Create();
    template <class T>
    T* Create() {
        return dynamic_cast<T*>(Create());
    }
    // Returns the element at `index`; called by Node::Destroy.
    void Destroy(int index);
    void Clear();
    virtual void Pause();
    virtual void Resume();
    virtual void CreateElement();
    // Makes copies up front until `count` exist, so a pool whose peak is known never grows
    // while a level plays.
    void Reserve(int count);
    void DestroyElement() {}

    Node* Element() const { return parameters.index >= 0 ? elements[size_t(parameters.index)] : nullptr; }
    Node* Element(int index) const { return elements[size_t(index)]; }
    void Swap(int index1, int index2);
    int Count() const { return parameters.count; }
    std::vector<Node*>& GetElements() { return elements; }
    const Engine::Prefab& GetReference() const { return reference; }

    Engine::Prefab reference;
    // Where copies are placed; the scene root when null.
    Engine::Transform* container = nullptr;
    Parameters parameters;
    std::vector<Node*> elements;
};

}  // namespace Korvo
