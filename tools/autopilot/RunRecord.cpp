#include "tools/autopilot/RunRecord.h"

#include <cinttypes>
#include <cstdio>

namespace Tools {

size_t RunRecord::Format(char* out, size_t size) const {
    int n = std::snprintf(
        out, size, "level %d%s %s score %d coins %d frames %d distance %.1f revives %d hash %016" PRIx64,
        level, endless ? " endless" : "", won ? "won" : "lost", score, coins, frames, double(distance),
        revives, hash);
    return n < 0 ? 0 : size_t(n);
}

}  // namespace Tools
