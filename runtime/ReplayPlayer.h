#pragma once
// Plays a replay back into a run: before each logic frame the pauses and screen changes due, at
// its input stage the input events of that frame, and as runs end their lines are held against
// the recorded ones. Judge() says at the end whether the run went as recorded.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/ReplayFile.h"

namespace Engine {
class Input;
}

namespace App {

class ReplayPlayer {
public:
    ReplayPlayer(ReplayFile file, std::string name);

    const ReplayFile& File() const { return file; }
    // How messages name it: the path it was read from.
    const std::string& Name() const { return name; }

    // The changes due before logic frame `frame`, in order.
    void ChangesBefore(uint32_t frame, const std::function<void(const ReplayFile::Change&)>& apply);
    // Queues the events of logic frame `frame` into the input.
    void QueueInputs(uint32_t frame, Engine::Input& input);
    // A run's line, as it ended in logic frame `frame`.
    void Check(uint32_t frame, std::string_view line);

    struct Verdict {
        bool complete = false;  // every recorded frame was played
        bool diverged = false;  // something came out other than recorded
        bool Same() const { return complete && !diverged; }
        std::string text;
    };
    // After `frames` logic frames, the ball's path hashing to `hash`.
    Verdict Judge(uint32_t frames, uint64_t hash) const;

private:
    ReplayFile file;
    std::string name;
    size_t nextChange = 0, nextInput = 0, nextRun = 0;
    std::string difference;  // the first, empty while the runs agree
};

}  // namespace App
