#pragma once
// Position, rotation, scale and size of a node. Positions of UI nodes are anchored interface
// coordinates; those of other nodes are local to the parent. Angles are degrees.
#include "engine/core/Math.h"

namespace Korvo {

class Node;

struct Node_Position {
    static Engine::Vector3 GetPosition(Node* node);
    static double GetPositionX(Node* node) { return GetPosition(node).x; }
    static double GetPositionY(Node* node) { return GetPosition(node).y; }
    static double GetPositionZ(Node* node);  // always the local z
    static void SetPosition(Node* node, Engine::Vector3 position);
    static void SetPosition(Node* node, double x, double y, double z);
    // Keeps the current local z.
    static void SetPosition(Node* node, Engine::Vector2 position);
    static void SetPosition(Node* node, double x, double y);
    static void SetPositionX(Node* node, double x);
    static void SetPositionY(Node* node, double y);
    static void SetPositionZ(Node* node, double z);
};

struct Node_Rotation {
    static Engine::Vector3 GetRotation(Node* node);  // local Euler angles in 0..360
    static double GetRotationX(Node* node) { return GetRotation(node).x; }
    static double GetRotationY(Node* node) { return GetRotation(node).y; }
    static double GetRotationZ(Node* node) { return GetRotation(node).z; }
    static void SetRotation(Node* node, Engine::Vector3 rotation);
    static void SetRotation(Node* node, double x, double y, double z);
    // (0, 0, rotation): x and y go back to 0.
    static void SetRotation(Node* node, double rotation);
    static void SetRotationX(Node* node, double x);
    static void SetRotationY(Node* node, double y);
    static void SetRotationZ(Node* node, double z);
};

struct Node_Scale {
    static double GetScale(Node* node) { return GetScaleX(node); }
    static double GetScaleX(Node* node);
    static double GetScaleY(Node* node);
    static double GetScaleZ(Node* node);
    static void SetScale(Node* node, double scale);
    static void SetScale(Node* node, Engine::Vector3 scale);
    static void SetScale(Node* node, double x, double y, double z);
    static void SetScaleX(Node* node, double x);
    static void SetScaleY(Node* node, double y);
    static void SetScaleZ(Node* node, double z);
    static bool GetFlipX(Node* node);
    static bool GetFlipY(Node* node);
    static void SetFlipX(Node* node, bool state);
    static void SetFlipY(Node* node, bool state);
};

struct Node_Size {
    // Size of the mesh renderer's world bounds.
    static Engine::Vector3 GetSize(Node* node);
    static double GetWidth(Node* node);
    static double GetHeight(Node* node);
    static double GetWidthScaled(Node* node);
    static double GetHeightScaled(Node* node);
    static void SetWidth(Node* node, double width);
    static void SetHeight(Node* node, double height);
    static void SetSize(Node* node, double width, double height);
};

}  // namespace Korvo
