#pragma once
// The UI image's fill amount and the trail renderer switch.

namespace Korvo {

class Node;

struct Node_Progress {
    static double GetProgress(Node* node);
    static void SetProgress(Node* node, double value);
};

struct Node_Trail {
    static void EnableTrail(Node* node, bool clear);
    static void ClearTrail(Node* node);
    // Its points stay.
    static void DisableTrail(Node* node);
};

}  // namespace Korvo
