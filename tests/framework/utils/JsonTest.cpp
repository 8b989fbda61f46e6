#include "framework/utils/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>

#include "engine/resources/Resources.h"
#include "tests/engine/store/TempDir.h"
#include "tests/support/World.h"

namespace Records {

enum class Kind { BALL, PLATE };

struct Part {
    int index = 0;
    float scale = 0;
};
KORVO_JSON_FIELDS(Part, index, scale)

struct Catalogue {
    Kind kind = Kind::BALL;
    int price = 0;
    int missions = 0;  // absent from the file
    int preset = 42;   // absent: keeps its initial value
    bool unlocked = false;
    std::string name;
    std::vector<Part> parts;
    std::vector<int> levels;
    Part main;
    int notDescribed = 0;
};
KORVO_JSON_FIELDS(Catalogue, kind, price, missions, preset, unlocked, name, parts, levels, main)

struct Wide {
    int64_t count = 0;
    uint64_t total = 0;
    float ratio = 0;
};
KORVO_JSON_FIELDS(Wide, count, total, ratio)

struct Renamed {
    int value = 0;
};
constexpr auto KorvoJsonFields(const Renamed*) {
    return std::tuple{Korvo::Field("the-value", &Renamed::value)};
}

struct Maybe {
    std::optional<std::vector<Part>> parts;
    std::optional<int> price;
};
KORVO_JSON_FIELDS(Maybe, parts, price)

}  // namespace Records

namespace {

class JsonGetTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path / "Json");
        Engine::Services::Current().resources = &resources;
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir.path / "Json" / name, std::ios::binary) << text;
    }
    std::string ErrorOf(auto read) {
        try {
            read();
        } catch (const Engine::ResourceError& error) {
            return error.what();
        }
        return "no error";
    }

    TempDir dir;
    Engine::Resources resources{dir.path};
    Support::World services;
};

TEST_F(JsonGetTest, FillsRecordsByMemberName) {
    Write("structure.test.json", R"({
        "kind": 1, "price": 250, "unlocked": true, "name": "Meteor", "unknown": {"deep": [1, 2]},
        "notDescribed": 9,
        "parts": [{"index": 3, "scale": 0.5}, {"index": 4}],
        "levels": [1, 2, 3],
        "main": {"index": 7, "extra": "ignored"}
    })");
    const auto record = Korvo::Json::Get<Records::Catalogue>("structure.test");
    EXPECT_EQ(record.kind, Records::Kind::PLATE);
    EXPECT_EQ(record.price, 250);
    EXPECT_EQ(record.missions, 0);
    EXPECT_EQ(record.preset, 42);
    EXPECT_TRUE(record.unlocked);
    EXPECT_EQ(record.name, "Meteor");
    ASSERT_EQ(record.parts.size(), 2u);
    EXPECT_EQ(record.parts[0].index, 3);
    EXPECT_EQ(record.parts[0].scale, 0.5f);
    EXPECT_EQ(record.parts[1].index, 4);
    EXPECT_EQ(record.parts[1].scale, 0.0f);
    EXPECT_EQ(record.levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(record.main.index, 7);
    EXPECT_EQ(record.notDescribed, 0);

    Write("renamed", R"({"the-value": 5, "value": 6})");
    EXPECT_EQ(Korvo::Json::Get<Records::Renamed>("renamed").value, 5);
}

// An optional field is empty only when its member is absent or null; an empty array is there.
TEST_F(JsonGetTest, OptionalFieldsTellAbsentFromEmpty) {
    const std::pair<const char*, std::pair<bool, bool>> cases[] = {
        {R"({})", {false, false}},
        {R"({"parts": null, "price": null})", {false, false}},
        {R"({"parts": [], "price": 0})", {true, true}},
    };
    for (const auto& [text, present] : cases) {
        Write("maybe.json", text);
        const auto record = Korvo::Json::Get<Records::Maybe>("maybe");
        EXPECT_EQ(record.parts.has_value(), present.first) << text;
        EXPECT_EQ(record.price.has_value(), present.second) << text;
    }
    Write("maybe.json", R"({"parts": [{"index": 2}], "price": 7})");
    const auto record = Korvo::Json::Get<Records::Maybe>("maybe");
    ASSERT_TRUE(record.parts && record.price);
    EXPECT_EQ(record.parts->at(0).index, 2);
    EXPECT_EQ(*record.price, 7);
    Write("maybe.json", R"({"price": "seven"})");
    EXPECT_NE(ErrorOf([] { Korvo::Json::Get<Records::Maybe>("maybe"); }).find("member price is string"),
              std::string::npos);
}

// Numbers past what the field can hold are errors, also where a double rounds up to the
// field's limit.
TEST_F(JsonGetTest, NumbersBeyondTheFieldAreErrors) {
    Write("edges.json", R"({"count": -9223372036854775808, "total": 18446744073709551615, "ratio": 3.4e38})");
    const auto edges = Korvo::Json::Get<Records::Wide>("edges");
    EXPECT_EQ(edges.count, INT64_MIN);
    EXPECT_EQ(edges.total, UINT64_MAX);
    EXPECT_FLOAT_EQ(edges.ratio, 3.4e38f);

    const std::pair<const char*, const char*> bad[] = {
        {R"({"count": 9223372036854775808.0})", "member count is number, expected an integer in range"},
        {R"({"total": 18446744073709551616.0})", "member total is number, expected an integer in range"},
        {R"({"ratio": 1e39})", "member ratio is number, expected a number in range"},
        {R"({"ratio": -1e39})", "member ratio is number, expected a number in range"},
    };
    for (const auto& [text, reason] : bad) {
        Write("wide.json", text);
        const std::string message = ErrorOf([] { Korvo::Json::Get<Records::Wide>("wide"); });
        EXPECT_NE(message.find(reason), std::string::npos) << text << ": " << message;
    }
}

TEST_F(JsonGetTest, BadFilesAreClearErrors) {
    Write("broken.json", "{\"price\": 1,}");
    Write("mistyped.json", R"({"parts": [{"index": "three"}]})");
    Write("fraction.json", R"({"price": 2.5})");
    Write("toolarge.json", R"({"price": 3000000000})");
    Write("array.json", "[1, 2]");
    struct Case {
        const char* file;
        std::string expected;
    };
    const std::string folder = (dir.path / "Json").string();
    const Case cases[] = {
        {"missing", "Json/missing: JSON resource not found in " + dir.path.string()},
        {"broken", folder + "/broken.json: malformed JSON at byte 12 (line 1, column 13): "},
        {"mistyped",
         folder + "/mistyped.json: member parts[0].index is string, expected an integer in range"},
        {"fraction", folder + "/fraction.json: member price is number, expected an integer in range"},
        {"toolarge", folder + "/toolarge.json: member price is number, expected an integer in range"},
        {"array", folder + "/array.json: the top level is array, expected an object"},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorOf([&] { Korvo::Json::Get<Records::Catalogue>(c.file); });
        EXPECT_EQ(message.rfind(c.expected, 0), 0u) << message;
    }
}

}  // namespace
