/*
 * Walks three cursors through a recording's lists: changes and input events are handed out as
 * their frames come up, and finished runs are paired with recorded ones by position. The cursors
 * only move forward, so frames must be asked for in rising order. The first mismatch is kept, and
 * the final verdict rests on it, the run cursor, the frame count and the path hash.
 */
#include "runtime/ReplayPlayer.h"

#include <cinttypes>
#include <cstdio>

#include "engine/input/Input.h"

namespace App {

namespace {
std::string HashText(uint64_t hash) {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}
}  // namespace

ReplayPlayer::ReplayPlayer(ReplayFile f, std::string n) : file(std::move(f)), name(std::move(n)) {}

void ReplayPlayer::ChangesBefore(uint32_t frame,
                                 const std::function<void(const ReplayFile::Change&)>& apply) {
    // The <= also hands out entries of a frame that was passed over, which would otherwise block
    // the cursor for good.
    while (nextChange < file.changes.size() && file.changes[nextChange].frame <= frame)
        apply(file.changes[nextChange++]);
}

void ReplayPlayer::QueueInputs(uint32_t frame, Engine::Input& input) {
    while (nextInput < file.inputs.size() && file.inputs[nextInput].frame <= frame)
        input.Queue(file.inputs[nextInput++].event);
}

void ReplayPlayer::Check(uint32_t frame, std::string_view line) {
    const size_t index = nextRun++;
    // Keeps the first difference; a later one would overwrite it.
    if (!difference.empty()) return;
    const std::string number = "run " + std::to_string(index + 1);
    if (index >= file.runs.size()) {
        difference = number + " ended at frame " + std::to_string(frame) + " ('" + std::string(line) +
                     "'), where the recording has no more runs";
    } else if (const ReplayFile::Run& r = file.runs[index]; r.frame != frame || r.line != line) {
        difference = number + " went another way: recorded at frame " + std::to_string(r.frame) + " '" +
                     r.line + "', played at frame " + std::to_string(frame) + " '" + std::string(line) + "'";
    }
}

ReplayPlayer::Verdict ReplayPlayer::Judge(uint32_t frames, uint64_t hash) const {
    Verdict v;
    // Frames count from 0, so an end of 5400 is reached once frames 0 to 5399 are played.
    v.complete = frames >= file.endFrame;
    if (!difference.empty()) {
        v.diverged = true;
        v.text = difference;
        return v;
    }
    // Must precede the checks below: a playback cut short has runs left and a shorter path without
    // having diverged.
    if (!v.complete) {
        v.text = "stopped at frame " + std::to_string(frames) + " of " + std::to_string(file.endFrame);
        return v;
    }
    // With three runs recorded and two checked, nextRun is 2 and the text names run 3.
    if (nextRun < file.runs.size()) {
        const ReplayFile::Run& r = file.runs[nextRun];
        v.diverged = true;
        v.text = "run " + std::to_string(nextRun + 1) + " of the recording (frame " +
                 std::to_string(r.frame) + ", '" + r.line + "') did not end in the replay";
        return v;
    }
    if (hash != file.pathHash) {
        v.diverged = true;
        v.text = "the ball took another path: hash " + HashText(hash) + " played, " +
                 HashText(file.pathHash) + " recorded";
        return v;
    }
    v.text = "played as recorded: " + std::to_string(frames) + " frames, " +
             std::to_string(file.runs.size()) + " run(s), path hash " + HashText(hash);
    return v;
}

}  // namespace App
