#pragma once
// Turns the touching pairs seen after each step into start and end events by comparing them
// with the pairs of the step before. Knows nothing of Bullet; colliders are named by the
// serial the world gave them (creation order, never reused) and their slot.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct TouchRecord {
    uint32_t serialA = 0, serialB = 0;  // serialA < serialB once observed
    int slotA = -1, slotB = -1;
    bool trigger = false;
    float distance = 0;        // deepest point of the pair
    Vector3 point;             // world space, between the two surfaces
    Vector3 normal;            // from B towards A
    Vector3 relativeVelocity;  // velocity of A relative to B
    uint64_t Key() const { return (uint64_t(serialA) << 32) | serialB; }
};

struct TouchEvent {
    bool start = false;
    TouchRecord touch;
};

class ContactTracker {
public:
    explicit ContactTracker(size_t reserve = 256);

    // One observation per step: Observe every touching point, then End.
    void Observe(TouchRecord touch);
    // Appends the ends (in pair order), then the starts (in pair order), and keeps the
    // observed pairs as the touching set. A collider moving from one surface to the next in
    // one step thus ends on the old one before it starts on the new one.
    void End(std::vector<TouchEvent>& events);

    // Drops every pair of a collider that left the world, so it never raises an end event.
    void Forget(uint32_t serial);

    const std::vector<TouchRecord>& Touching() const { return touching; }

private:
    std::vector<TouchRecord> touching;  // sorted by key, then trigger flag
    std::vector<TouchRecord> observed;
};

}  // namespace Engine
