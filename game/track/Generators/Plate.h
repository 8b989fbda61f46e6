#pragma once
// The plate track generator: chooses the next piece, takes it from its pool, places it at the
// write head and moves the head down and forward; lays the scenery and the finish plate.
#include "engine/core/Math.h"
#include "game/track/Generators/Components.h"

namespace Korvo {
class Node;
class Pool;
}  // namespace Korvo

namespace Korvo::Application::Generators {

class Plate : public Components {
public:
    struct PlateSettings {
        bool active = true;
        int minSize = 0;
        int maxSize = 0;
        Engine::Vector3 size{1, 1, 1};
        Engine::Vector3 space{0, 0, 0};
    };
    struct DecorationSettings {
        bool active = true;
        int minCount = 0;
        int maxCount = 0;
        int space1 = 0;
        int space2 = 0;
    };
    struct Settings {
        PlateSettings plate;
        DecorationSettings decoration;
    };

    Settings settings;
    int index = 0;
    int dropIndex = 0;
    bool decorations = false;
    float decorationsPosZ = 0;
    bool drop = false;
    bool isLastThin = false;
    bool isLastTunnel = false;
    bool isNewPlant = false;
    int lv = 0;
    bool finish = false;

    void Reset() override;
    void Create() override;

    void CreateBegin();
    void CreateTunnel();
    void CreateRoller();
    void CreateThinSlope();
    void CreatePlate();
    void CreateDisk();
    void CreateFinish();
    void CreateDecorationn();

private:
    struct Motion {
        int side = 0;
        float time = 1;
        int distance = 5;
    };
    // A uniform sideways step of at most k either way.
    void Jitter(int k);
    // Side-to-side sequence of a moving plate or disk, about the write head's x.
    void Move(Node* piece, const Motion& motion);
    // After the last plate of a group: the next group sits `step` to one side, inside the band.
    void LateralStep(float step);
    // Takes a node from a pool and places it at the write head.
    Node* Take(Pool* pool);
    Node* Place(Pool* pool, Engine::Vector3 at);
    Node* TakeCoin(Node* parent, Engine::Vector3 local);
    int Level() const;
    int GameType() const;

    // The piece now being laid starts right where a thin slope or roller ends, with no drop
    // between: the ball comes onto it with no time in the air to steer.
    bool afterThin = false;
};

}  // namespace Korvo::Application::Generators
