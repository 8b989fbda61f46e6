#pragma once
// Freezes and unfreezes one node: its rigid body and its sequences.

namespace Korvo {

class Node;

struct Node_Pause {
    static void Pause(Node* node);
    static void Resume(Node* node);
};

struct Node_Pool {
    static int GetPoolIndex(const Node* node);
    static int SetPoolIndex(Node* node, int index);
};

}  // namespace Korvo
