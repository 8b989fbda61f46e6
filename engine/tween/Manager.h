#pragma once
// Owns and plays every tween and sequence. Slots are pooled and recycled with generation
// counters, so once the pools have grown nothing here allocates. Handles must not outlive
// their manager. Killing, creating or appending from inside callbacks is safe.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Types.h"

namespace Engine::Tween {

class Manager {
public:
    Manager();
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Playing at once: it advances from the next Update.
    Sequence CreateSequence();
    // Advances every playing sequence by dt * its time scale, in creation order; callbacks run
    // inside. Sequences created during the Update start at the next one; an Update called from
    // inside a callback is ignored.
    void Update(float dt);

    // Tweens are created loose and must be appended to a sequence; one never appended is
    // dropped at the next Update. Start values are read when playback reaches the tween.
    template <class T>
    Tween To(std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set, T end,
             float duration) {
        static_assert(kTweenable<T>, "To animates float, Vector2, Vector3, Color or Quaternion");
        return MakeTo(std::move(get), std::move(set), end, duration);
    }
    // Relative and blendable: apply receives the increment since the last step; the
    // increments sum to `change` at the end.
    Tween Delta(Vector3 change, float duration, DeltaFn apply);
    // Random offsets around the start position; randomness is the spread of directions in
    // degrees (0..180), strength the largest offset, vibrato the number of shakes. Ends exactly
    // at the start position. planar keeps the offsets in the xy plane (interface positions).
    Tween Shake(Getter<Vector3> get, Setter<Vector3> set, float duration, float strength, int vibrato,
                float randomness, bool fadeOut, bool planar = false);

    // Kill sequences (and loose tweens) by their own target or id, not that of tweens inside
    // them; return how many were killed. A null target or empty id matches nothing.
    int Kill(const void* target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    void KillAll();  // no callbacks run

    void SetDefaultEase(Ease e);  // for tweens whose ease is Unset; OutQuad unless set
    Ease GetDefaultEase() const;
    void SetSeed(uint32_t seed);  // shake directions

    size_t PlayingCount() const;   // alive and not paused
    size_t SequenceCount() const;  // alive, paused or not

    struct Impl;

private:
    friend class Tween;
    friend class Sequence;

    Tween MakeTo(Getter<float> get, Setter<float> set, float end, float duration);
    Tween MakeTo(Getter<Vector2> get, Setter<Vector2> set, Vector2 end, float duration);
    Tween MakeTo(Getter<Vector3> get, Setter<Vector3> set, Vector3 end, float duration);
    Tween MakeTo(Getter<Color> get, Setter<Color> set, Color end, float duration);
    Tween MakeTo(Getter<Quaternion> get, Setter<Quaternion> set, Quaternion end, float duration);

    std::unique_ptr<Impl> impl;
};

}  // namespace Engine::Tween
