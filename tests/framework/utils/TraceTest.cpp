#include "framework/utils/Trace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "framework/utils/Storage.h"
#include "tests/engine/store/TempDir.h"
#include "tests/support/World.h"

using Korvo::Trace;

namespace {

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Trace, LinesAreJsonWithEveryFieldKind) {
    std::string out;
    Trace::Format(out, 12, 0.2, "store", {{"key", "values.level"}, {"value", 3}});
    EXPECT_EQ(out, R"({"frame":12,"time":0.200,"what":"store","key":"values.level","value":3})");
    Trace::Format(out, 0, 1.0 / 3, "state", {{"paused", true}, {"to", "GAME"}});
    EXPECT_EQ(out, R"({"frame":0,"time":0.333,"what":"state","paused":true,"to":"GAME"})");
    // Names come from the scene and stored keys from code: quotes, backslashes and controls
    // must not break the line.
    Trace::Format(out, 1, 0, "page", {{"name", "a\"b\\c\nd\x01"}});
    EXPECT_EQ(out, R"({"frame":1,"time":0.000,"what":"page","name":"a\"b\\c\nd\u0001"})");
}

TEST(Trace, WritesOnlyWhileOpenAndAppends) {
    TempDir dir;
    auto path = dir.path / "trace.jsonl";
    {
        Support::World w;
        Korvo::Storage::SetInt("values.level", 2);  // before opening: not traced
        ASSERT_TRUE(Trace::Open(path.string()));
        w.Step(3);
        Korvo::Storage::SetInt("values.level", 3);
        Trace::Close();
        Korvo::Storage::SetInt("values.level", 4);
    }
    {
        Support::World w;
        EXPECT_FALSE(Trace::IsOpen()) << "a new scope starts without a sink";
        ASSERT_TRUE(Trace::Open(path.string()));
        Korvo::Storage::SetInt("values.currency", 9);
    }
    EXPECT_EQ(Read(path),
              "{\"frame\":3,\"time\":0.050,\"what\":\"store\",\"key\":\"values.level\",\"value\":3}\n"
              "{\"frame\":0,\"time\":0.000,\"what\":\"store\",\"key\":\"values.currency\",\"value\":9}\n");
}

TEST(Trace, AFileThatCannotBeOpenedIsSaid) {
    Support::World w;
    std::string error;
    EXPECT_FALSE(Trace::Open("/nonexistent-dir/trace.jsonl", &error));
    EXPECT_NE(error.find("/nonexistent-dir/trace.jsonl"), std::string::npos) << error;
    EXPECT_FALSE(Trace::IsOpen());
}

// A write that fails (here a full disk) is said once, and nothing more is written.
TEST(Trace, AWriteThatFailsIsSaidAndEndsTheTrace) {
    Support::World w;
    ASSERT_TRUE(Trace::Open("/dev/full"));
    testing::internal::CaptureStderr();
    Korvo::Storage::SetInt("values.level", 3);
    Korvo::Storage::SetInt("values.level", 4);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "velmora: the trace file /dev/full ends at frame 0: No space left on device\n");
    EXPECT_FALSE(Trace::IsOpen());
}

}  // namespace
