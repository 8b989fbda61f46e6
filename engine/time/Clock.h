#pragma once
// The game clock (seconds since start, advanced by logic frames) and the wall clock.
// Local wall time is UTC epoch seconds plus the zone's offset at that instant, so TZ and
// daylight saving are honoured; tests and --now replace the wall source.
#include <cstdint>
#include <functional>

namespace Engine {

class Clock {
public:
    // Returns UTC epoch seconds.
    using WallSource = std::function<int64_t()>;

    Clock();

    double GameTime() const { return gameTime; }
    void AdvanceGame(double dt) { gameTime += dt; }
    void SetGameTime(double seconds) { gameTime = seconds; }

    int64_t WallNowUtc() const;
    int64_t WallNowLocal() const;
    int LocalDayOfMonth() const;

    // The wall clock stays at this instant until changed.
    void FixWall(int64_t utcEpoch);
    void SetWallSource(WallSource source);
    void UseSystemWall();
    bool IsWallFixed() const { return fixed; }

    // Seconds east of UTC of the process's time zone at a UTC instant.
    static int64_t LocalOffsetAt(int64_t utcEpoch);
    static int64_t SystemNowUtc();

private:
    double gameTime = 0.0;
    bool fixed = false;
    int64_t fixedUtc = 0;
    WallSource source;
};

}  // namespace Engine
