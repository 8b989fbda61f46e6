#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/resources/ResourceError.h"
#include "tests/engine/store/TempDir.h"

using Engine::Resources;

namespace {

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(ResourcesDataDir, NamedFolderMustHoldDataAndDefaultsAreTriedInOrder) {
    TempDir root;
    const auto flag = root.path / "flag";
    const auto env = root.path / "env";
    const auto exeDir = root.path / "bin";
    const auto prefix = root.path / "prefix";
    for (const auto& dir : {flag, env, exeDir / "data", prefix / "share" / "velmora"})
        WriteFile(dir / "Languages" / "English.txt", "Play=Play");
    const auto empty = root.path / "empty";
    const auto strays = root.path / "strays";
    std::filesystem::create_directories(empty);
    WriteFile(strays / "a" / "b" / "deep.json", "{}");  // too deep to count
    WriteFile(strays / "notes.md", "x");
    const auto exe = exeDir / "velmora";

    struct Case {
        const char* name;
        Resources::Locations locations;
        std::optional<std::filesystem::path> expected;
        const char* error;  // what the message must contain, or null for none
    };
    const Case cases[] = {
        {"all present", {flag, env.string(), exe, prefix}, flag, nullptr},
        {"no flag", {std::nullopt, env.string(), exe, prefix}, env, nullptr},
        {"flag missing",
         {root.path / "missing", env.string(), exe, prefix},
         std::nullopt,
         "missing (--data-dir) is not a folder"},
        {"flag empty",
         {empty, env.string(), exe, prefix},
         std::nullopt,
         "empty (--data-dir) holds no game data"},
        {"flag without resources", {strays, env.string(), exe, prefix}, std::nullopt, "holds no game data"},
        {"flag is a file",
         {flag / "Languages" / "English.txt", "", exe, prefix},
         std::nullopt,
         "is not a folder"},
        {"environment missing",
         {std::nullopt, (root.path / "gone").string(), exe, prefix},
         std::nullopt,
         "gone (VELMORA_DATA_DIR) is not a folder"},
        {"beside the program", {std::nullopt, "", exe, prefix}, exeDir / "data", nullptr},
        {"installed tree moved elsewhere",
         {std::nullopt, "", prefix / "bin" / "velmora", root.path / "none"},
         prefix / "share" / "velmora",
         nullptr},
        {"install prefix",
         {std::nullopt, "", root.path / "elsewhere" / "velmora", prefix},
         prefix / "share" / "velmora",
         nullptr},
        {"nothing",
         {std::nullopt, "", root.path / "elsewhere" / "velmora", root.path / "none"},
         std::nullopt,
         nullptr},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Resources::FindDataDir(c.locations, &error), c.expected) << c.name;
        if (c.error)
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        else
            EXPECT_EQ(error, "") << c.name;
    }
}

TEST(ResourcesBounds, FilesAboveTheirBoundAreRefusedByName) {
    TempDir root;
    const auto big = root.path / "data" / "Json" / "big.json";
    WriteFile(big, "{}");
    // Sparse: the size is there without the disk space.
    std::filesystem::resize_file(big, Resources::kMaxTextBytes + 1);
    const Resources resources(root.path / "data");
    try {
        resources.LoadText("Json/big");
        ADD_FAILURE() << "read a text above its bound";
    } catch (const Engine::ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find(big.string() + ": too large (4194305 bytes; at most 4194304"),
                  std::string::npos)
            << e.what();
    }
    // A picture may be larger than a text, up to its own bound.
    EXPECT_EQ(resources.LoadBytes("Json/big")->size(), Resources::kMaxTextBytes + 1);
    std::filesystem::resize_file(big, Resources::kMaxFileBytes + 1);
    EXPECT_THROW(resources.LoadBytes("Json/big"), Engine::ResourceError);
    std::filesystem::resize_file(big, Resources::kMaxTextBytes);
    EXPECT_EQ(resources.LoadText("Json/big")->size(), Resources::kMaxTextBytes);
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
