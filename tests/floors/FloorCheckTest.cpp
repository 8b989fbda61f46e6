#include "tests/floors/FloorCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

struct Case {
    const char* name;
    const char* file;
    const char* text;
    int violations;
};

class FloorCheckText : public testing::TestWithParam<Case> {};

TEST_P(FloorCheckText, FlagsOnlyIncludesThatReachUp) {
    const Case& c = GetParam();
    auto found = Floors::CheckText(c.file, c.text);
    EXPECT_EQ(static_cast<int>(found.size()), c.violations);
}

INSTANTIATE_TEST_SUITE_P(
    Includes, FloorCheckText,
    testing::Values(
        Case{"down", "game/screens/Finish.cpp",
             "#include \"game/core/BcData.h\"\n#include \"framework/pages/Button.h\"\n", 0},
        Case{"sideways", "game/track/Coin.cpp", "#include \"game/track/Element.h\"\n", 0},
        Case{"up", "game/core/BcData.cpp", "#include \"game/screens/Game.h\"\n", 1},
        Case{"up_spaced", "game/track/Element.cpp", "  #  include   \"game/ball/Character.h\"\n", 1},
        Case{"has_include", "game/ball/Character.cpp",
             "#if __has_include(\"game/rewards/Wheel.h\")\n#endif\n", 1},
        Case{"engine_up", "engine/core/Loop.cpp", "#include \"framework/node/Node.h\"\n", 1},
        Case{"tools_to_app", "tools/autopilot/Session.h", "#include \"app/PathCheck.h\"\n", 1},
        Case{"runtime_to_tools", "runtime/Runtime.cpp", "#include \"tools/autopilot/RunLog.h\"\n", 1},
        Case{"app_down", "app/main.cpp",
             "#include \"tools/autopilot/Session.h\"\n#include \"runtime/Runtime.h\"\n", 0},
        Case{"system", "game/core/BcData.cpp", "#include <game/screens/Game.h>\n", 0},
        Case{"comment", "game/core/BcData.cpp", "// #include \"game/screens/Game.h\"\n", 0},
        Case{"tests_free", "tests/game/core/BcDataTest.cpp", "#include \"game/scene/GameScene.h\"\n", 0},
        Case{"two", "game/store/StoreScreen.cpp",
             "#include \"game/rewards/Wheel.h\"\n#include \"game/hub/X.h\"\n", 2}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(FloorCheck, FloorsRunFromTheEngineUpToTheExecutable) {
    const char* order[] = {"engine/a.h",          "framework/a.h", "platform/a.h",     "game/core/a.h",
                           "game/track/a.h",      "game/ball/a.h", "game/screens/a.h", "game/store/a.h",
                           "game/rewards/a.h",    "game/hub/a.h",  "game/scene/a.h",   "runtime/a.h",
                           "tools/autopilot/a.h", "app/a.h"};
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(Floors::FloorOf(order[i - 1]), Floors::FloorOf(order[i])) << order[i];
    EXPECT_EQ(Floors::FloorOf("game/track/Generators/Plate.h"), Floors::FloorOf("game/track/Coin.h"));
    EXPECT_EQ(Floors::FloorOf("gameplay/a.h"), -1);
    EXPECT_EQ(Floors::FloorOf("tests/support/World.h"), -1);
}

// A tree with one include planted a floor too high: the walk finds it, with its file and line.
TEST(FloorCheck, TreeWalkFindsAPlantedInclude) {
    const auto root = std::filesystem::path(testing::TempDir()) / "floor-check-tree";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "game/core");
    std::filesystem::create_directories(root / "game/screens");
    std::ofstream(root / "game/screens/Game.h") << "#pragma once\n#include \"game/core/BcData.h\"\n";
    std::ofstream(root / "game/core/BcData.h") << "#pragma once\n";
    std::ofstream(root / "game/core/BcData.cpp")
        << "#include \"game/core/BcData.h\"\n\n#include \"game/screens/Game.h\"\n";
    std::ofstream(root / "game/core/notes.txt") << "#include \"game/screens/Game.h\"\n";
    auto found = Floors::CheckTree(root);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, "game/core/BcData.cpp");
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].included, "game/screens/Game.h");
    std::filesystem::remove_all(root);
}

}  // namespace
