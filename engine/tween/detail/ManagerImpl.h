#pragma once
// Internal: the manager's pooled state and the playback walk.
#include <variant>
#include <vector>

#include "engine/tween/Manager.h"
#include "engine/tween/detail/FixedId.h"
#include "engine/tween/detail/Pools.h"
#include "engine/tween/detail/Values.h"

namespace Engine::Tween {

namespace Detail {

enum class ItemKind : uint8_t { Interval, Callback, To, Delta, Shake };

using Reader = std::variant<std::monostate, Getter<float>, Getter<Vector2>, Getter<Vector3>, Getter<Color>,
                            Getter<Quaternion>>;
// A Delta's DeltaFn is the Setter<Vector3> alternative (the same type).
using Writer = std::variant<std::monostate, Setter<float>, Setter<Vector2>, Setter<Vector3>, Setter<Color>,
                            Setter<Quaternion>, Callback>;

struct ShakeParams {
    float strength = 0;
    float randomness = 0;
    int vibrato = 1;
    uint32_t seed = 0;
    bool fadeOut = false;
    bool planar = false;
};

// One item of a sequence: a tween, an interval or a callback. Loose tweens are nodes
// without an owner.
struct Node {
    uint32_t generation = 1;
    uint32_t prev = kNone;
    uint32_t next = kNone;   // also links the free list
    uint32_t owner = kNone;  // sequence slot; kNone while loose
    bool alive = false;
    bool started = false;  // start values read
    ItemKind kind = ItemKind::Interval;
    ValueType type = ValueType::Float;
    Ease ease = Ease::Unset;
    float amplitude = 0, period = 0;
    double at = 0;  // start within the sequence
    float duration = 0;
    const void* target = nullptr;
    Detail::FixedId id;
    Packed from, to;  // To: start/end. Delta: `to` is the change. Shake: `from` is the centre.
    Packed applied;   // Delta: the sum of increments handed out this cycle
    ShakeParams shake;
    Reader get;
    Writer set;
};

struct SequenceSlot {
    uint32_t generation = 1;
    uint32_t nextFree = kNone;
    bool alive = false;
    bool paused = false;
    bool backward = false;       // inside a backward yoyo cycle
    bool finishing = false;      // final callbacks running
    bool atCycleEnd = false;     // OnStepComplete running, next cycle not prepared yet
    bool rewindPending = false;  // restart: back to the start once time moves into the new cycle
    uint32_t head = kNone, tail = kNone;
    uint32_t cursor = kNone;  // first item not yet finished in this cycle's direction
    double position = 0;      // on the cycle's timeline, 0..duration
    double duration = 0;
    int loops = 1;  // -1 forever
    LoopType loopType = LoopType::Restart;
    int cycle = 0;  // cycles completed
    float timeScale = 1;
    Callback onStepComplete, onComplete;
    uint32_t stepCompleteVersion = 0;
    const void* target = nullptr;
    Detail::FixedId id;
};

struct LooseRef {
    uint32_t node, generation;
};

}  // namespace Detail

struct Manager::Impl {
    Manager* self = nullptr;
    Detail::StablePool<Detail::Node> nodes;
    Detail::StablePool<Detail::SequenceSlot> sequences;
    uint32_t freeNode = Detail::kNone;
    uint32_t freeSequence = Detail::kNone;
    std::vector<uint32_t> active;          // live sequence slots in creation order
    std::vector<Detail::LooseRef> loose;   // tweens made since the last Update
    std::vector<uint32_t> pendingRelease;  // killed sequences waiting for a safe point
    int depth = 0;                         // > 0 while walking or running callbacks
    bool updating = false;
    Ease defaultEase = Ease::OutQuad;
    uint64_t rngState = 0x9E3779B97F4A7C15ull;

    // Lookups of handles; null when stale.
    Detail::Node* LiveNode(uint32_t slot, uint32_t generation);
    Detail::SequenceSlot* LiveSequence(uint32_t slot, uint32_t generation);

    uint32_t NewNode(Detail::ItemKind kind, float duration);
    Tween Loose(uint32_t node);
    uint32_t NewSequence();
    void Link(uint32_t seq, uint32_t node);  // append at the end of a sequence
    uint32_t NextSeed();

    // Playback (Playback.cpp).
    void Advance(uint32_t seq, double dt);
    void Complete(uint32_t seq);
    void KillSequence(uint32_t seq);
    void ReleasePending();
    void DropLoose();
    void ReleaseNode(uint32_t node);

private:
    bool Alive(uint32_t seq, uint32_t generation) {
        const Detail::SequenceSlot& q = sequences[seq];
        return q.alive && q.generation == generation;
    }
    bool Walk(uint32_t seq, uint32_t generation, bool silent);
    bool EndCycle(uint32_t seq, uint32_t generation);
    bool FireStepComplete(uint32_t seq, uint32_t generation);
    bool FireComplete(uint32_t seq, uint32_t generation);
    void PrepareCycle(uint32_t seq);
    bool Rewind(uint32_t seq, uint32_t generation);
    bool JumpCycles(uint32_t seq, uint32_t generation, int cycles);
    void Start(Detail::Node& n);
    void Apply(Detail::Node& n, double local);
    void Write(Detail::Node& n, const Detail::Packed& value);
    Ease EaseOf(const Detail::Node& n) const { return n.ease == Ease::Unset ? defaultEase : n.ease; }
};

}  // namespace Engine::Tween
