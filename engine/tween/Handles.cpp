// Tween and Sequence handles: every call checks the slot's generation first, so a stale
// handle does nothing.
#include <algorithm>
#include <cmath>

#include "engine/tween/detail/ManagerImpl.h"

namespace Engine::Tween {

using Detail::ItemKind;
using Detail::kNone;
using Detail::Node;
using Detail::SequenceSlot;

// ---- Tween -------------------------------------------------------------------------------

Node* Tween::Live() const {
    return manager ? manager->impl->LiveNode(slot, generation) : nullptr;
}

bool Tween::IsValid() const {
    return Live() != nullptr;
}

Tween& Tween::SetEase(Ease e) {
    return SetEase(e, 0, 0);
}

Tween& Tween::SetEase(Ease e, float amplitude, float period) {
    if (Node* n = Live()) {
        n->ease = e;
        n->amplitude = amplitude;
        n->period = period;
    }
    return *this;
}

Ease Tween::GetEase() const {
    const Node* n = Live();
    return n ? n->ease : Ease::Unset;
}

float Tween::GetAmplitude() const {
    const Node* n = Live();
    return n ? n->amplitude : 0.0f;
}

float Tween::GetPeriod() const {
    const Node* n = Live();
    return n ? n->period : 0.0f;
}

Tween& Tween::SetTarget(const void* target) {
    if (Node* n = Live()) n->target = target;
    return *this;
}

const void* Tween::GetTarget() const {
    const Node* n = Live();
    return n ? n->target : nullptr;
}

Tween& Tween::SetId(std::string_view id) {
    if (Node* n = Live()) n->id.Set(id);
    return *this;
}

std::string_view Tween::GetId() const {
    const Node* n = Live();
    return n ? n->id.View() : std::string_view{};
}

float Tween::Duration() const {
    const Node* n = Live();
    return n ? n->duration : 0.0f;
}

// ---- Sequence ----------------------------------------------------------------------------

SequenceSlot* Sequence::Live() const {
    return manager ? manager->impl->LiveSequence(slot, generation) : nullptr;
}

bool Sequence::IsValid() const {
    return Live() != nullptr;
}

Sequence& Sequence::Append(Tween t) {
    if (!Live() || t.manager != manager) return *this;
    Node* n = manager->impl->LiveNode(t.slot, t.generation);
    if (!n || n->owner != kNone) return *this;  // stale, or already in a sequence
    manager->impl->Link(slot, t.slot);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!Live()) return *this;
    manager->impl->Link(slot, manager->impl->NewNode(ItemKind::Interval, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) {
    if (!Live()) return *this;
    uint32_t i = manager->impl->NewNode(ItemKind::Callback, 0);
    manager->impl->nodes[i].set = std::move(cb);
    manager->impl->Link(slot, i);
    return *this;
}

Sequence& Sequence::OnStepComplete(Callback cb) {
    if (SequenceSlot* q = Live()) {
        q->onStepComplete = std::move(cb);
        ++q->stepCompleteVersion;
    }
    return *this;
}

Sequence& Sequence::OnComplete(Callback cb) {
    if (SequenceSlot* q = Live()) q->onComplete = std::move(cb);
    return *this;
}

Sequence& Sequence::SetLoops(int count, LoopType type) {
    if (SequenceSlot* q = Live()) {
        q->loops = count < 0 ? -1 : std::max(count, 1);
        q->loopType = type;
    }
    return *this;
}

int Sequence::GetLoops() const {
    const SequenceSlot* q = Live();
    return q ? q->loops : 0;
}

LoopType Sequence::GetLoopType() const {
    const SequenceSlot* q = Live();
    return q ? q->loopType : LoopType::Restart;
}

int Sequence::CompletedLoops() const {
    const SequenceSlot* q = Live();
    return q ? q->cycle : 0;
}

Sequence& Sequence::SetId(std::string_view id) {
    if (SequenceSlot* q = Live()) q->id.Set(id);
    return *this;
}

std::string_view Sequence::GetId() const {
    const SequenceSlot* q = Live();
    return q ? q->id.View() : std::string_view{};
}

Sequence& Sequence::SetTarget(const void* target) {
    if (SequenceSlot* q = Live()) q->target = target;
    return *this;
}

const void* Sequence::GetTarget() const {
    const SequenceSlot* q = Live();
    return q ? q->target : nullptr;
}

Sequence& Sequence::SetTimeScale(float s) {
    if (SequenceSlot* q = Live()) q->timeScale = s > 0 && std::isfinite(s) ? s : 0.0f;
    return *this;
}

float Sequence::GetTimeScale() const {
    const SequenceSlot* q = Live();
    return q ? q->timeScale : 0.0f;
}

void Sequence::Pause() {
    if (SequenceSlot* q = Live()) q->paused = true;
}

void Sequence::Play() {
    if (SequenceSlot* q = Live()) q->paused = false;
}

bool Sequence::IsPlaying() const {
    const SequenceSlot* q = Live();
    return q && !q->paused;
}

void Sequence::Kill(bool complete) {
    if (!Live()) return;
    if (complete)
        manager->impl->Complete(slot);
    else
        manager->impl->KillSequence(slot);
}

float Sequence::Duration() const {
    const SequenceSlot* q = Live();
    return q ? static_cast<float>(q->duration) : 0.0f;
}

float Sequence::Elapsed() const {
    const SequenceSlot* q = Live();
    if (!q) return 0.0f;
    return static_cast<float>(q->backward ? q->duration - q->position : q->position);
}

}  // namespace Engine::Tween
