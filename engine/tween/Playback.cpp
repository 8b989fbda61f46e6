// Playing sequences: the walk over their items, loop cycles, completion and safe release.
//
// Safety while user code runs (callbacks, getters, setters): slots live in stable pools and
// a killed sequence only goes back to its pool once no walk is in progress (depth == 0), so
// every walk re-checks the sequence's generation after user code and stops if it was killed.
#include <algorithm>
#include <cmath>

#include "engine/tween/detail/ManagerImpl.h"
#include "engine/tween/detail/ShakeOffset.h"

namespace Engine::Tween {

using Detail::ItemKind;
using Detail::kNone;
using Detail::Node;
using Detail::Packed;
using Detail::SequenceSlot;
using Detail::ValueType;

namespace {

// Items this close to the playback position count as reached (accumulated frame steps).
constexpr double kEpsilon = 1e-5;

template <class T>
bool WriteAs(Detail::Writer& w, const Packed& value) {
    if (auto* set = std::get_if<Setter<T>>(&w)) {
        if (*set) (*set)(Detail::Unpack<T>(value));
        return true;
    }
    return false;
}

template <class T>
bool ReadAs(Detail::Reader& r, Packed& value) {
    if (auto* get = std::get_if<Getter<T>>(&r)) {
        if (*get) value = Detail::Pack((*get)());
        return true;
    }
    return false;
}

}  // namespace

void Manager::Impl::Start(Node& n) {
    if (n.started) return;
    n.started = true;
    switch (n.kind) {
        case ItemKind::To:
        case ItemKind::Shake:
            ReadAs<float>(n.get, n.from) || ReadAs<Vector2>(n.get, n.from) ||
                ReadAs<Vector3>(n.get, n.from) || ReadAs<Color>(n.get, n.from) ||
                ReadAs<Quaternion>(n.get, n.from);
            break;
        case ItemKind::Delta:
            n.applied = {};
            break;
        case ItemKind::Interval:
        case ItemKind::Callback:
            break;
    }
}

void Manager::Impl::Write(Node& n, const Packed& value) {
    WriteAs<float>(n.set, value) || WriteAs<Vector2>(n.set, value) || WriteAs<Vector3>(n.set, value) ||
        WriteAs<Color>(n.set, value) || WriteAs<Quaternion>(n.set, value);
}

void Manager::Impl::Apply(Node& n, double local) {
    const float t = n.duration > 0 ? static_cast<float>(std::clamp(local / n.duration, 0.0, 1.0)) : 1.0f;
    const float e = Evaluate(EaseOf(n), t, n.amplitude, n.period);
    switch (n.kind) {
        case ItemKind::To:
            if (t >= 1.0f)
                Write(n, n.to);
            else if (t <= 0.0f)
                Write(n, n.from);
            else
                Write(n, Detail::Interpolate(n.type, n.from, n.to, e));
            break;
        case ItemKind::Delta: {
            const Vector3 change = Detail::Unpack<Vector3>(n.to);
            const Vector3 reached = t >= 1.0f ? change : change * e;
            const Vector3 applied = Detail::Unpack<Vector3>(n.applied);
            const Vector3 increment = reached - applied;
            if (increment == Vector3{}) break;
            n.applied = Detail::Pack(applied + increment);
            if (auto* apply = std::get_if<DeltaFn>(&n.set); apply && *apply) (*apply)(increment);
            break;
        }
        case ItemKind::Shake: {
            const Vector3 centre = Detail::Unpack<Vector3>(n.from);
            const float progress = t >= 1.0f ? 1.0f : std::clamp(e, 0.0f, 1.0f);
            Write(n, Detail::Pack(centre + Detail::ShakeOffset(n.shake, progress)));
            break;
        }
        case ItemKind::Interval:
        case ItemKind::Callback:
            break;
    }
}

bool Manager::Impl::Walk(uint32_t seq, uint32_t generation, bool silent) {
    SequenceSlot& q = sequences[seq];
    while (q.cursor != kNone) {
        Node& n = nodes[q.cursor];
        const double local = q.position - n.at;
        bool done;
        if (!q.backward) {
            if (local < -kEpsilon) return true;  // not reached yet
            done = local >= n.duration - kEpsilon;
        } else {
            if (local > n.duration + kEpsilon) return true;
            done = local <= kEpsilon;
        }
        const uint32_t following = q.backward ? n.prev : n.next;
        if (n.kind == ItemKind::Callback) {
            q.cursor = following;  // before the call, so a re-entrant walk does not repeat it
            if (silent) continue;
            if (auto* cb = std::get_if<Callback>(&n.set); cb && *cb) {
                (*cb)();
                if (!Alive(seq, generation)) return false;
            }
            continue;
        }
        if (n.kind != ItemKind::Interval) {
            Start(n);
            if (!Alive(seq, generation)) return false;
            const double at =
                done ? (q.backward ? 0.0 : n.duration) : std::clamp(local, 0.0, double(n.duration));
            Apply(n, at);
            if (!Alive(seq, generation)) return false;
        }
        if (!done) return true;
        // A callback may have appended after this item: re-read its link.
        q.cursor = q.backward ? n.prev : n.next;
    }
    return true;
}

bool Manager::Impl::FireStepComplete(uint32_t seq, uint32_t generation) {
    SequenceSlot& q = sequences[seq];
    if (!q.onStepComplete) return Alive(seq, generation);
    // Run a moved-out copy: the callback may replace or clear itself while it runs.
    const uint32_t version = q.stepCompleteVersion;
    Callback cb = std::move(q.onStepComplete);
    cb();
    if (q.stepCompleteVersion == version && !q.onStepComplete) q.onStepComplete = std::move(cb);
    return Alive(seq, generation);
}

bool Manager::Impl::FireComplete(uint32_t seq, uint32_t generation) {
    SequenceSlot& q = sequences[seq];
    if (q.onComplete) {
        Callback cb = std::move(q.onComplete);
        cb();
    }
    return Alive(seq, generation);
}

bool Manager::Impl::Rewind(uint32_t seq, uint32_t generation) {
    SequenceSlot& q = sequences[seq];
    q.rewindPending = false;
    // Last item first, so that items animating one property in turn leave it at the first
    // one's start value.
    for (uint32_t i = q.tail; i != kNone;) {
        Node& n = nodes[i];
        const uint32_t previous = n.prev;
        if (n.started) {
            Apply(n, 0.0);
            if (!Alive(seq, generation)) return false;
        }
        i = previous;
    }
    return true;
}

void Manager::Impl::PrepareCycle(uint32_t seq) {
    SequenceSlot& q = sequences[seq];
    q.atCycleEnd = false;
    switch (q.loopType) {
        case LoopType::Restart:
            // The end state stays visible until time moves on into the new cycle.
            q.rewindPending = true;
            q.backward = false;
            break;
        case LoopType::Yoyo:
            q.backward = !q.backward;
            break;
        case LoopType::Incremental:
            for (uint32_t i = q.head; i != kNone; i = nodes[i].next) {
                Node& n = nodes[i];
                if (!n.started) continue;
                if (n.kind == ItemKind::To)
                    Detail::ShiftIncrement(n.type, n.from, n.to, 1);
                else if (n.kind == ItemKind::Delta)
                    n.applied = {};
            }
            q.backward = false;
            break;
    }
    q.cursor = q.backward ? q.tail : q.head;
    q.position = q.backward ? q.duration : 0.0;
    if (q.loopType == LoopType::Yoyo) {
        // Callbacks right at the turning point ran as the last cycle ended: not twice.
        while (q.cursor != kNone && nodes[q.cursor].kind == ItemKind::Callback &&
               std::abs(nodes[q.cursor].at - q.position) <= kEpsilon) {
            q.cursor = q.backward ? nodes[q.cursor].prev : nodes[q.cursor].next;
        }
    }
}

bool Manager::Impl::EndCycle(uint32_t seq, uint32_t generation) {
    SequenceSlot& q = sequences[seq];
    ++q.cycle;
    q.atCycleEnd = true;
    const bool last = q.loops >= 0 && q.cycle >= q.loops;
    if (last) q.finishing = true;
    if (!FireStepComplete(seq, generation)) return false;
    if (last) {
        if (FireComplete(seq, generation)) KillSequence(seq);
        return false;
    }
    PrepareCycle(seq);
    return true;
}

void Manager::Impl::Advance(uint32_t seq, double dt) {
    SequenceSlot& q = sequences[seq];
    const uint32_t generation = q.generation;
    double step = dt;
    for (;;) {
        // Time left over past the end of a cycle carries into the next one.
        double leftover = 0;
        if (!q.backward) {
            double p = q.position + step;
            if (p > q.duration) leftover = p - q.duration, p = q.duration;
            q.position = p;
        } else {
            double p = q.position - step;
            if (p < 0) leftover = -p, p = 0;
            q.position = p;
        }
        if (q.rewindPending && !Rewind(seq, generation)) return;
        if (!Walk(seq, generation, false)) return;
        if (q.cursor != kNone) return;  // items of this cycle still playing
        if (!EndCycle(seq, generation)) return;
        // A sequence of zero length plays one cycle per Update, or a forever loop would spin.
        if (leftover <= 0 || q.duration <= kEpsilon) return;
        step = leftover;
    }
}

bool Manager::Impl::JumpCycles(uint32_t seq, uint32_t generation, int cycles) {
    SequenceSlot& q = sequences[seq];
    switch (q.loopType) {
        case LoopType::Restart:
            return true;  // every cycle ends in the same state
        case LoopType::Yoyo:
            if (cycles % 2 == 0) return true;
            q.backward = !q.backward;
            q.cursor = q.backward ? q.tail : q.head;
            q.position = q.backward ? 0.0 : q.duration;
            return Walk(seq, generation, true);
        case LoopType::Incremental:
            for (uint32_t i = q.head; i != kNone; i = nodes[i].next) {
                Node& n = nodes[i];
                if (!n.started) continue;
                if (n.kind == ItemKind::To) {
                    Detail::ShiftIncrement(n.type, n.from, n.to, cycles);
                    Write(n, n.to);
                } else if (n.kind == ItemKind::Delta) {
                    const Vector3 more = Detail::Unpack<Vector3>(n.to) * static_cast<float>(cycles);
                    if (auto* apply = std::get_if<DeltaFn>(&n.set); apply && *apply) (*apply)(more);
                } else {
                    continue;
                }
                if (!Alive(seq, generation)) return false;
            }
            return true;
    }
    return true;
}

void Manager::Impl::Complete(uint32_t seq) {
    SequenceSlot& q = sequences[seq];
    if (!q.alive || q.finishing) return;
    const uint32_t generation = q.generation;
    ++depth;
    q.finishing = true;
    q.rewindPending = false;  // going to the end anyway
    bool ok = true;
    int completed = q.cycle;
    if (!q.atCycleEnd) {
        // Finish the current cycle: remaining items reach their end, remaining callbacks run.
        q.position = q.backward ? 0.0 : q.duration;
        ok = Walk(seq, generation, false);
        ++completed;
    }
    if (ok && q.loops >= 0 && q.loops > completed) ok = JumpCycles(seq, generation, q.loops - completed);
    if (ok) {
        q.cycle = std::max(completed, q.loops);
        ok = FireStepComplete(seq, generation) && FireComplete(seq, generation);
    }
    if (ok) KillSequence(seq);
    --depth;
    ReleasePending();
}

void Manager::Impl::KillSequence(uint32_t seq) {
    SequenceSlot& q = sequences[seq];
    if (!q.alive) return;
    q.alive = false;
    ++q.generation;  // every handle to it is stale from now on
    pendingRelease.push_back(seq);
    ReleasePending();
}

void Manager::Impl::ReleaseNode(uint32_t i) {
    Node& n = nodes[i];
    // Move the callables out first: their destructors are user code and may create tweens,
    // which may then reuse this node.
    Detail::Reader get = std::move(n.get);
    Detail::Writer set = std::move(n.set);
    n.get = std::monostate{};
    n.set = std::monostate{};
    n.alive = false;
    ++n.generation;
    n.owner = n.prev = kNone;
    n.next = freeNode;
    freeNode = i;
}

void Manager::Impl::ReleasePending() {
    if (depth > 0 || pendingRelease.empty()) return;
    ++depth;
    // Drop items and callbacks; destructors run here and may kill more (size re-read).
    for (size_t k = 0; k < pendingRelease.size(); ++k) {
        SequenceSlot& q = sequences[pendingRelease[k]];
        for (uint32_t i = q.head; i != kNone;) {
            const uint32_t next = nodes[i].next;
            ReleaseNode(i);
            i = next;
        }
        q.head = q.tail = q.cursor = kNone;
        q.onStepComplete.reset();
        q.onComplete.reset();
    }
    std::erase_if(active, [this](uint32_t s) { return !sequences[s].alive; });
    // Only now may the slots be reused: active holds no stale entry for them any more.
    for (uint32_t s : pendingRelease) {
        sequences[s].nextFree = freeSequence;
        freeSequence = s;
    }
    pendingRelease.clear();
    --depth;
}

void Manager::Impl::DropLoose() {
    const size_t count = loose.size();
    for (size_t k = 0; k < count; ++k) {
        const Detail::LooseRef r = loose[k];
        const Node& n = nodes[r.node];
        if (n.alive && n.generation == r.generation && n.owner == kNone) ReleaseNode(r.node);
    }
    loose.erase(loose.begin(), loose.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace Engine::Tween
