#pragma once
// Handle to one tween. A stale handle (its tween dropped, killed or recycled) does nothing.
#include <cstdint>
#include <string_view>

#include "engine/tween/Ease.h"

namespace Engine::Tween {

class Manager;
namespace Detail {
struct Node;
}

class Tween {
public:
    Tween() = default;

    bool IsValid() const;  // loose, or inside a live sequence
    explicit operator bool() const { return IsValid(); }

    // May change at any time, also while the tween plays.
    Tween& SetEase(Ease e);
    Tween& SetEase(Ease e, float amplitude, float period);
    Ease GetEase() const;  // Unset until set: the manager's default ease applies
    float GetAmplitude() const;
    float GetPeriod() const;

    Tween& SetTarget(const void* target);
    const void* GetTarget() const;
    Tween& SetId(std::string_view id);
    std::string_view GetId() const;

    float Duration() const;

    bool operator==(const Tween&) const = default;

private:
    friend class Manager;
    friend class Sequence;
    Tween(Manager* m, uint32_t s, uint32_t g) : manager(m), slot(s), generation(g) {}
    Detail::Node* Live() const;  // null when stale

    Manager* manager = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

}  // namespace Engine::Tween
