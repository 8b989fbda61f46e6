#include "engine/resources/Json.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/resources/Resources.h"
#include "tests/engine/store/TempDir.h"

namespace {

std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

std::string MessageOf(std::string_view text) {
    try {
        Engine::ParseJson(text, "Json/test.json");
    } catch (const Engine::ResourceError& error) {
        return error.what();
    }
    return "";
}

TEST(Json, ParsesUpToSixtyFourLevels) {
    EXPECT_NO_THROW(Engine::ParseJson(Nested(64), "deep"));
    EXPECT_NO_THROW(Engine::ParseJson("{\"a\":\"" + std::string(100, '[') + "\"}", "brackets in a string"));
    EXPECT_EQ(Engine::ParseJson("{\"price\": 250, \"name\": \"ball\"}", "x")["price"], 250);
}

TEST(Json, RejectsDeeperNestingWithItsPosition) {
    EXPECT_EQ(MessageOf(Nested(65)),
              "Json/test.json: JSON nested deeper than 64 levels at byte 64 (line 1, column 65)");
    const std::string objects = "{\"a\":" + std::string(64, '{') + "}";
    EXPECT_NE(MessageOf(objects).find("nested deeper than 64 levels at byte 68"), std::string::npos)
        << MessageOf(objects);
}

TEST(Json, MalformedTextNamesTheFileAndTheByte) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"[1,]", "at byte 3 (line 1, column 4)"},
        {"{\n  \"a\": 1,\n  \"b\" 2\n}", "at byte 18 (line 3, column 7)"},
        {"", "at byte 0 (line 1, column 1)"},
        {"{\"a\": 1", "at byte 7 (line 1, column 8)"},
        {"{\"a\": \"\xff\"}", "at byte 7 (line 1, column 8)"},
        {"{\"a\": [1e400]}", "number overflow parsing '1e400'"},
    };
    for (const auto& c : cases) {
        const std::string message = MessageOf(c.text);
        EXPECT_EQ(message.rfind("Json/test.json: malformed JSON ", 0), 0u) << message;
        EXPECT_NE(message.find(c.where), std::string::npos) << c.text << " -> " << message;
    }
}

TEST(Json, LoadJsonReportsMissingResources) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "Json");
    std::ofstream(dir.path / "Json" / "broken.json") << "{\"a\": }";
    const Engine::Resources resources(dir.path);
    try {
        Engine::LoadJson(resources, "Json/missing");
        FAIL() << "no error";
    } catch (const Engine::ResourceError& error) {
        EXPECT_NE(std::string(error.what()).find("Json/missing: JSON resource not found"), std::string::npos);
    }
    try {
        Engine::LoadJson(resources, "Json/broken");
        FAIL() << "no error";
    } catch (const Engine::ResourceError& error) {
        EXPECT_NE(std::string(error.what()).find("broken.json: malformed JSON at byte 6"), std::string::npos)
            << error.what();
    }
}

}  // namespace
