#pragma once
// Handle to a sequence: tweens, intervals and callbacks played one after another.
// A stale handle (killed or completed sequence) does nothing; getters return 0/empty.
//
// Playback: time left over when an item ends carries into the next one within the frame;
// an item counts as reached within 1e-5 s. Loops:
//  - Restart: every cycle starts again from the start values read in the first cycle (the
//    end state stays visible until time moves into the next cycle).
//  - Yoyo: every other cycle runs backwards, tweens returning to their start values.
//    Callbacks also run in backward cycles, in reverse order; one sitting exactly at a
//    turning point runs once per turn, not twice.
//  - Incremental: each cycle continues from where the last ended, adding the same change.
// OnStepComplete runs at the end of every cycle; after the last, OnComplete runs and the
// sequence is killed.
#include <cstdint>
#include <string_view>

#include "engine/tween/Tween.h"
#include "engine/tween/Types.h"

namespace Engine::Tween {

namespace Detail {
struct SequenceSlot;
}

class Sequence {
public:
    Sequence() = default;

    bool IsValid() const;  // not killed; a completed sequence is killed automatically
    explicit operator bool() const { return IsValid(); }

    Sequence& Append(Tween t);  // a loose tween; it runs after everything appended before
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback cb);  // runs when playback reaches this point
    Sequence& OnStepComplete(Callback cb);  // end of each loop cycle
    Sequence& OnComplete(Callback cb);      // when the whole sequence completes
    // count -1 (or any negative) = forever; 0 and 1 = play once.
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart);
    int GetLoops() const;
    LoopType GetLoopType() const;
    int CompletedLoops() const;

    Sequence& SetId(std::string_view id);
    std::string_view GetId() const;
    Sequence& SetTarget(const void* target);
    const void* GetTarget() const;
    Sequence& SetTimeScale(float s);  // negative counts as 0
    float GetTimeScale() const;

    void Pause();
    void Play();
    bool IsPlaying() const;  // alive and not paused
    // complete=false: no callback runs. complete=true: jumps to the end (end values applied,
    // remaining callbacks of this cycle, OnStepComplete and OnComplete run once).
    void Kill(bool complete = false);

    float Duration() const;  // of one cycle
    float Elapsed() const;   // time into the current cycle

    bool operator==(const Sequence&) const = default;

private:
    friend class Manager;
    Sequence(Manager* m, uint32_t s, uint32_t g) : manager(m), slot(s), generation(g) {}
    Detail::SequenceSlot* Live() const;  // null when stale

    Manager* manager = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

}  // namespace Engine::Tween
