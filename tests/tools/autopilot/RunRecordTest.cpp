// The run line the command line prints, which scripts read.
#include "tools/autopilot/RunRecord.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/autopilot/RunLog.h"

namespace {

TEST(RunRecord, FormatsOneLinePerRun) {
    struct Case {
        Tools::RunRecord record;
        const char* line;
    } cases[] = {
        {{3, false, true, 1234, 5, 1800, 1203.44f, 0x0123456789abcdefull, 1},
         "level 3 won score 1234 coins 5 frames 1800 distance 1203.4 revives 1 hash 0123456789abcdef"},
        {{12, true, false, 0, 0, 1, 0, 0, 0},
         "level 12 endless lost score 0 coins 0 frames 1 distance 0.0 revives 0 hash 0000000000000000"},
    };
    for (const Case& c : cases) {
        char out[160];
        size_t n = c.record.Format(out, sizeof out);
        EXPECT_EQ(std::string(out, n), c.line);
    }
}

TEST(RunLog, TheHashFollowsThePathInOrder) {
    using Tools::RunLog;
    const uint64_t ab = RunLog::Hash(RunLog::Hash(RunLog::kHashStart, 1, 2, 3), 4, 5, 6);
    const uint64_t ba = RunLog::Hash(RunLog::Hash(RunLog::kHashStart, 4, 5, 6), 1, 2, 3);
    EXPECT_NE(ab, ba);
    EXPECT_EQ(ab, RunLog::Hash(RunLog::Hash(RunLog::kHashStart, 1, 2, 3), 4, 5, 6));
    // A change in the last bit of one coordinate is a different path.
    EXPECT_NE(RunLog::Hash(RunLog::kHashStart, 1, 2, 3), RunLog::Hash(RunLog::kHashStart, 1, 2, 3.0000002f));
}

}  // namespace
