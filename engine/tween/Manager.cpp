/*
 * Hands out pooled tweens and sequences, links them into timelines, steps the playing ones and
 * kills them on request. A new tween waits on the loose list until it is appended to a sequence;
 * the next Update releases it if it has no owner. Update and the kill functions raise a shared
 * depth count while they walk, so a sequence killed by a callback keeps its slot until the count
 * is back to zero and ReleasePending returns it. Generation numbers, raised on release or kill,
 * make old handles fail the lookups.
 */
#include "engine/tween/Manager.h"

#include <algorithm>

#include "engine/tween/detail/ManagerImpl.h"

namespace Engine::Tween {

using Detail::ItemKind;
using Detail::kNone;
using Detail::Node;
using Detail::SequenceSlot;
using Detail::ValueType;

Manager::Manager() : impl(std::make_unique<Impl>()) {
    impl->self = this;
    impl->active.reserve(256);
    impl->loose.reserve(256);
    impl->pendingRelease.reserve(256);
    // A long game's busiest moments (finish screens over a level's speed lines) reach about
    // 1,500 tweens and 800 sequences; their slots are made up front.
    impl->nodes.Reserve(2048);
    impl->sequences.Reserve(1024);
}

// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
Manager::~Manager() = default;

// ---- Impl: slots -------------------------------------------------------------------------

Node* Manager::Impl::LiveNode(uint32_t slot, uint32_t generation) {
    if (slot >= nodes.Size()) return nullptr;
    Node& n = nodes[slot];
    if (!n.alive || n.generation != generation) return nullptr;
    // Nodes of a killed sequence stay alive with the same generation until ReleasePending frees
    // them, so the owner must be checked as well.
    if (n.owner != kNone && !sequences[n.owner].alive) return nullptr;  // its sequence was killed
    return &n;
}

SequenceSlot* Manager::Impl::LiveSequence(uint32_t slot, uint32_t generation) {
    if (slot >= sequences.Size()) return nullptr;
    SequenceSlot& q = sequences[slot];
    return q.alive && q.generation == generation ? &q : nullptr;
}

uint32_t Manager::Impl::NewNode(ItemKind kind, float duration) {
    uint32_t i;
    if (freeNode != kNone) {
        i = freeNode;
        freeNode = nodes[i].next;
    } else {
        i = nodes.Grow();
    }
    Node& n = nodes[i];
    // The generation is not reset: ReleaseNode raised it, and starting again from a fixed value
    // could make an old handle match the new tween.
    n.prev = n.next = n.owner = kNone;
    n.alive = true;
    n.started = false;
    n.kind = kind;
    n.type = ValueType::Float;
    n.ease = Ease::Unset;
    n.amplitude = n.period = 0;
    n.at = 0;
    n.duration = duration > 0 ? duration : 0;  // also drops NaN
    n.target = nullptr;
    n.id.Clear();
    n.from = n.to = n.applied = {};
    n.shake = {};
    return i;
}

Tween Manager::Impl::Loose(uint32_t node) {
    // The generation is stored too, so DropLoose can tell when the node has since been released
    // and reused.
    loose.push_back({node, nodes[node].generation});
    return Tween(self, node, nodes[node].generation);
}

uint32_t Manager::Impl::NewSequence() {
    uint32_t i;
    if (freeSequence != kNone) {
        i = freeSequence;
        freeSequence = sequences[i].nextFree;
    } else {
        i = sequences.Grow();
    }
    SequenceSlot& q = sequences[i];
    q.nextFree = kNone;
    q.alive = true;
    q.paused = q.backward = q.finishing = false;
    q.head = q.tail = q.cursor = kNone;
    q.position = q.duration = 0;
    q.loops = 1;
    q.loopType = LoopType::Restart;
    q.cycle = 0;
    q.timeScale = 1;
    q.target = nullptr;
    q.id.Clear();
    // This may reallocate the list in the middle of an Update, so walks that run callbacks must go
    // by index, not by iterator.
    active.push_back(i);
    return i;
}

void Manager::Impl::Link(uint32_t seq, uint32_t node) {
    SequenceSlot& q = sequences[seq];
    Node& n = nodes[node];
    n.owner = seq;
    // Items lie end to end: with tweens of 0.5 and 0.3 seconds, the second starts at 0.5 and the
    // sequence lasts 0.8.
    n.at = q.duration;
    n.prev = q.tail;
    n.next = kNone;
    if (q.tail != kNone)
        nodes[q.tail].next = node;
    else
        q.head = node;
    q.tail = node;
    q.duration += n.duration;
    // Everything so far has finished in this forward cycle: playback continues with the new item.
    if (q.cursor == kNone && !q.backward) q.cursor = node;
}

uint32_t Manager::Impl::NextSeed() {
    // SplitMix64: the state moves by a fixed step and the lines below scramble a copy of it, so a
    // seed of 0 works too.
    uint64_t x = (rngState += 0x9E3779B97F4A7C15ull);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(x ^ (x >> 31));
}

// ---- Manager -----------------------------------------------------------------------------

Sequence Manager::CreateSequence() {
    uint32_t i = impl->NewSequence();
    return Sequence(this, i, impl->sequences[i].generation);
}

void Manager::Update(float dt) {
    if (impl->updating) return;  // an Update from inside a callback would re-enter the walk
    impl->updating = true;
    ++impl->depth;
    // Runs before the sequences, so a tween created by a callback in this Update has until the
    // next one to be appended.
    impl->DropLoose();
    const double step = dt > 0 ? dt : 0.0;  // also drops NaN
    // Sequences created by callbacks land beyond `count` and start next Update.
    const size_t count = impl->active.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t s = impl->active[i];
        const SequenceSlot& q = impl->sequences[s];
        if (!q.alive || q.paused) continue;
        impl->Advance(s, step * q.timeScale);
    }
    // Must come before ReleasePending, which does nothing while depth is above zero.
    --impl->depth;
    impl->updating = false;
    impl->ReleasePending();
}

namespace {

template <class T>
Tween MakeToNode(Manager::Impl& impl, Getter<T>&& get, Setter<T>&& set, T end, float duration,
                 ValueType type) {
    uint32_t i = impl.NewNode(ItemKind::To, duration);
    Node& n = impl.nodes[i];
    // The tag selects the interpolation, so it has to agree with T, which decides the packed form
    // of the values.
    n.type = type;
    n.to = Detail::Pack(end);
    n.get = std::move(get);
    n.set = std::move(set);
    return impl.Loose(i);
}

}  // namespace

Tween Manager::MakeTo(Getter<float> get, Setter<float> set, float end, float duration) {
    return MakeToNode(*impl, std::move(get), std::move(set), end, duration, ValueType::Float);
}
Tween Manager::MakeTo(Getter<Vector2> get, Setter<Vector2> set, Vector2 end, float duration) {
    return MakeToNode(*impl, std::move(get), std::move(set), end, duration, ValueType::Vector2);
}
Tween Manager::MakeTo(Getter<Vector3> get, Setter<Vector3> set, Vector3 end, float duration) {
    return MakeToNode(*impl, std::move(get), std::move(set), end, duration, ValueType::Vector3);
}
Tween Manager::MakeTo(Getter<Color> get, Setter<Color> set, Color end, float duration) {
    return MakeToNode(*impl, std::move(get), std::move(set), end, duration, ValueType::Color);
}
Tween Manager::MakeTo(Getter<Quaternion> get, Setter<Quaternion> set, Quaternion end, float duration) {
    return MakeToNode(*impl, std::move(get), std::move(set), end, duration, ValueType::Quaternion);
}

Tween Manager::Delta(Vector3 change, float duration, DeltaFn apply) {
    uint32_t i = impl->NewNode(ItemKind::Delta, duration);
    Node& n = impl->nodes[i];
    n.type = ValueType::Vector3;
    // Here `to` holds the whole change, not an end value; Apply hands out the part not yet
    // applied.
    n.to = Detail::Pack(change);
    n.set = std::move(apply);
    return impl->Loose(i);
}

Tween Manager::Shake(Getter<Vector3> get, Setter<Vector3> set, float duration, float strength, int vibrato,
                     float randomness, bool fadeOut, bool planar) {
    uint32_t i = impl->NewNode(ItemKind::Shake, duration);
    Node& n = impl->nodes[i];
    n.type = ValueType::Vector3;
    n.shake.strength = strength;
    n.shake.vibrato = std::max(1, vibrato);
    n.shake.randomness = std::clamp(randomness, 0.0f, 180.0f);
    n.shake.fadeOut = fadeOut;
    n.shake.planar = planar;
    // Each shake draws its own number, so creating one more shake changes the seeds of those
    // created after it.
    n.shake.seed = impl->NextSeed();
    n.get = std::move(get);
    n.set = std::move(set);
    return impl->Loose(i);
}

namespace {

// Kills the live sequences and loose tweens that `match` accepts; counts them.
template <class Match>
int KillMatching(Manager::Impl& impl, bool complete, Match match) {
    int killed = 0;
    ++impl.depth;  // keep slots in place while walking
    // Fixed in advance, so sequences created by completion callbacks are not killed by the same
    // call.
    const size_t count = impl.active.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t s = impl.active[i];
        SequenceSlot& q = impl.sequences[s];
        if (!q.alive || !match(q.target, q.id)) continue;
        ++killed;
        if (complete)
            impl.Complete(s);
        else
            impl.KillSequence(s);
    }
    for (size_t i = 0; i < impl.loose.size(); ++i) {
        // A copy, as ReleaseNode runs the destructors of user callables, which may create tweens
        // and reallocate the list.
        const Detail::LooseRef r = impl.loose[i];
        Node& n = impl.nodes[r.node];
        // Appended tweens stay listed until the next Update, but they now belong to their sequence
        // and are left to it.
        if (!n.alive || n.generation != r.generation || n.owner != kNone) continue;
        if (!match(n.target, n.id)) continue;
        ++killed;
        impl.ReleaseNode(r.node);
    }
    --impl.depth;
    impl.ReleasePending();
    return killed;
}

}  // namespace

int Manager::Kill(const void* target, bool complete) {
    if (!target) return 0;  // untargeted sequences are not one group
    return KillMatching(*impl, complete,
                        [target](const void* t, const Detail::FixedId&) { return t == target; });
}

int Manager::KillById(std::string_view id, bool complete) {
    if (id.empty()) return 0;
    // The lambda keeps only a view of the text, which must stay valid while completion callbacks
    // run.
    return KillMatching(*impl, complete,
                        [id](const void*, const Detail::FixedId& own) { return own.Matches(id); });
}

void Manager::KillAll() {
    KillMatching(*impl, false, [](const void*, const Detail::FixedId&) { return true; });
}

void Manager::SetDefaultEase(Ease e) {
    // Unset is stored as OutQuad, the curve Evaluate uses for it, so the getter then names a real
    // curve.
    impl->defaultEase = e == Ease::Unset ? Ease::OutQuad : e;
}
Ease Manager::GetDefaultEase() const {
    return impl->defaultEase;
}
void Manager::SetSeed(uint32_t seed) {
    // The same seed followed by the same order of Shake calls gives the same shake seeds.
    impl->rngState = seed;
}

size_t Manager::PlayingCount() const {
    size_t n = 0;
    for (uint32_t s : impl->active) {
        const SequenceSlot& q = impl->sequences[s];
        n += q.alive && !q.paused;
    }
    return n;
}

size_t Manager::SequenceCount() const {
    size_t n = 0;
    for (uint32_t s : impl->active) n += impl->sequences[s].alive;
    return n;
}

}  // namespace Engine::Tween
