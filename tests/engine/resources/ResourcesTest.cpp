#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/store/TempDir.h"

using Engine::Resources;

namespace {

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(ResourcesDataDir, TriesFlagThenEnvironmentThenBesideTheProgramThenPrefix) {
    TempDir root;
    const auto flag = root.path / "flag";
    const auto env = root.path / "env";
    const auto exeDir = root.path / "bin";
    const auto prefix = root.path / "prefix";
    for (const auto& dir : {flag, env, exeDir / "data", prefix / "share" / "velmora"}) {
        std::filesystem::create_directories(dir);
    }
    Resources::Locations all{flag, env.string(), exeDir / "velmora", prefix};

    struct Case {
        const char* name;
        Resources::Locations locations;
        std::optional<std::filesystem::path> expected;
    };
    const Case cases[] = {
        {"all present", all, flag},
        {"no flag", {std::nullopt, env.string(), exeDir / "velmora", prefix}, env},
        {"flag not a folder", {root.path / "missing", env.string(), exeDir / "velmora", prefix}, env},
        {"beside the program", {std::nullopt, "", exeDir / "velmora", prefix}, exeDir / "data"},
        {"install prefix",
         {std::nullopt, "", root.path / "elsewhere" / "velmora", prefix},
         prefix / "share" / "velmora"},
        {"nothing",
         {std::nullopt, "", root.path / "elsewhere" / "velmora", root.path / "none"},
         std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Resources::FindDataDir(c.locations), c.expected) << c.name;
    }
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(data() / "Plates" / "2002.png", "png");
        WriteFile(data() / "Json" / "structure.store.json", "{\"a\":1}");
        WriteFile(data() / "Json" / "structure.applications", "bare");
        WriteFile(data() / "Text" / "both.txt", "txt");
        WriteFile(data() / "Text" / "both.json", "json");
        WriteFile(root.path / "secret.txt", "outside");
        std::filesystem::create_directory_symlink(root.path, data() / "link");
    }
    std::filesystem::path data() const { return root.path / "data"; }

    TempDir root;
};

TEST_F(ResourcesTest, FindsFilesByStem) {
    const Resources resources(data());
    struct Case {
        const char* stem;
        std::optional<std::filesystem::path> expected;
    };
    const Case cases[] = {
        {"Plates/2002", data() / "Plates" / "2002.png"},
        {"Json/structure.store", data() / "Json" / "structure.store.json"},
        {"Json/structure.applications", data() / "Json" / "structure.applications"},
        {"Json/structure.store.json", data() / "Json" / "structure.store.json"},
        {"Text/both", data() / "Text" / "both.json"},  // .json comes before .txt
        {"Plates/2003", std::nullopt},
        {"Plates", std::nullopt},  // a folder is not a resource
    };
    for (const auto& c : cases) EXPECT_EQ(resources.Find(c.stem), c.expected) << c.stem;

    EXPECT_EQ(resources.LoadText("Json/structure.store"), "{\"a\":1}");
    EXPECT_EQ(resources.LoadBytes("Plates/2002"), (std::vector<uint8_t>{'p', 'n', 'g'}));
    EXPECT_EQ(resources.LoadText("Nothing/here"), std::nullopt);
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheDataFolder) {
    const Resources resources(data());
    const std::string absolute = (root.path / "secret").string();
    for (const std::string& stem : {absolute, std::string("../secret"), std::string("Plates/../../secret"),
                                    std::string(".."), std::string("Plates\\2002"), std::string(""),
                                    std::string("link/secret"), std::string("Plates/2002\0x", 14)}) {
        EXPECT_EQ(resources.Find(stem), std::nullopt) << stem;
        EXPECT_EQ(resources.LoadText(stem), std::nullopt) << stem;
    }
    EXPECT_TRUE(Resources::IsSafeStem("Plates/..2002"));
    EXPECT_TRUE(Resources::IsSafeStem("a/b.c/d"));
    EXPECT_FALSE(Resources::IsSafeStem("a/../b"));
}

}  // namespace
