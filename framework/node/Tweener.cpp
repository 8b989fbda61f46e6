#include "framework/node/Tweener.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Services.h"
#include "engine/tween/Manager.h"

namespace Korvo {

namespace {
constexpr std::string_view kButtonAnimation = "button.animation";
}

Engine::Tween::Manager& Tweener::Tweens() {
    Engine::Tween::Manager* m = Engine::Services::Current().tweens;
    if (!m) {
        std::fputs("velmora: no tween manager installed\n", stderr);
        std::abort();
    }
    return *m;
}

Tweener::~Tweener() {
    // Every sequence and tween of this node carries it as target. Without a running manager
    // (the services are gone at teardown) nothing plays any more, so there is nothing to stop.
    if (Engine::Tween::Manager* m = Engine::Services::Current().tweens) m->Kill(this);
}

Tweener::TweenHandle Tweener::SetTween(TweenHandle t) {
    tween = t;
    return t;
}

Tweener::SequenceHandle Tweener::CreateSequence() {
    // Finished sequences stay listed until removed; drop them before the list would have to grow,
    // so a node that animates all game long never allocates for it.
    if (sequences.size() == sequences.capacity())
        std::erase_if(sequences, [](const SequenceHandle& s) { return !s.IsValid(); });
    sequence = Tweens().CreateSequence();
    sequence.SetTarget(this);
    open = true;
    sequences.push_back(sequence);
    return sequence;
}

void Tweener::DestroySequence(SequenceHandle s) {
    s.Kill(false);
    auto it = std::find(sequences.begin(), sequences.end(), s);
    if (it != sequences.end()) sequences.erase(it);
}

None Tweener::Sequence() {
    open = false;
    return nullptr;
}

Tweener::SequenceHandle Tweener::GetSequence() {
    if (!open) CreateSequence();
    return sequence;
}

void Tweener::StopTweens(bool reset) {
    for (size_t i = sequences.size(); i-- > 0;) {
        if (i >= sequences.size()) continue;
        SequenceHandle s = sequences[i];
        if (reset || s.GetId() != kButtonAnimation) DestroySequence(s);
    }
    if (reset) Tweens().Kill(this);
}

void Tweener::PauseTweens() {
    for (size_t i = sequences.size(); i-- > 0;) sequences[i].Pause();
}

void Tweener::ResumeTweens() {
    for (size_t i = sequences.size(); i-- > 0;) sequences[i].Play();
}

void Tweener::StopTween(std::string_view name) {
    for (size_t i = sequences.size(); i-- > 0;) {
        if (i >= sequences.size()) continue;
        SequenceHandle s = sequences[i];
        if (s.IsValid() && s.GetId() == name) DestroySequence(s);
    }
}

Tweener::SequenceHandle Tweener::GetTween(std::string_view name) const {
    for (size_t i = sequences.size(); i-- > 0;) {
        const SequenceHandle& s = sequences[i];
        if (s.GetId() == name && s.IsPlaying()) return s;
    }
    return {};
}

}  // namespace Korvo
