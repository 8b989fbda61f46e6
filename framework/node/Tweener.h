#pragma once
// Owns the tween sequences of its node: one open sequence that helpers append to, any number
// of closed ones playing at once.
#include <string_view>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/node/Base.h"

namespace Engine::Tween {
class Manager;
}

namespace Korvo {

// What the non-tween helpers return ("none").
using None = std::nullptr_t;

class Tweener : public Base {
public:
    using SequenceHandle = Engine::Tween::Sequence;
    using TweenHandle = Engine::Tween::Tween;

    Tweener() { sequences.reserve(4); }
    // A freed node takes its animations with it, the button reactions too: they point into it.
    ~Tweener() override;

    virtual TweenHandle SetTween(TweenHandle t);
    virtual TweenHandle GetTween() const { return tween; }
    virtual SequenceHandle CreateSequence();
    virtual void DestroySequence(SequenceHandle s);
    virtual void PauseSequence(SequenceHandle s) { s.Pause(); }
    virtual void ResumeSequence(SequenceHandle s) { s.Play(); }
    // Grouping only. Build parallel sequences as statements: helpers, Sequence(), helpers, Sequence().
    virtual None Spawn() { return nullptr; }
    // Closes the open sequence; the next helper opens a new one.
    virtual None Sequence();
    // The open sequence, opening one if none is open.
    virtual SequenceHandle GetSequence();
    virtual void StopTweens(bool reset);
    virtual void PauseTweens();
    virtual void ResumeTweens();
    virtual void StopTween(std::string_view name);
    virtual const std::vector<SequenceHandle>& GetTweens() const { return sequences; }
    // A playing sequence named `name`, or none.
    virtual SequenceHandle GetTween(std::string_view name) const;

    // The installed tween manager; aborts with a message when none is installed.
    static Engine::Tween::Manager& Tweens();

protected:
    std::vector<SequenceHandle> sequences;
    TweenHandle tween;
    SequenceHandle sequence;
    bool open = false;
};

}  // namespace Korvo
