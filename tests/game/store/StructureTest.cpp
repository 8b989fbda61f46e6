// The catalogue document's rules, one broken document per rule, and the shipped catalogue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/resources/ResourceError.h"
#include "tests/game/store/StoreWorld.h"

namespace StoreTest {
namespace {

struct Broken {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    const char* rule;  // empty: the document is fine
};

std::string ErrorOf() {
    try {
        ConStore::Read(ConStore::kFile);
    } catch (const Engine::ResourceError& e) {
        return e.what();
    }
    return "";
}

TEST(StructureTest, EveryBrokenRuleIsAnErrorNamingTheFileAndTheRule) {
    auto erase = [](const char* type, const char* array) {
        return [=](nlohmann::json& d) { d[type].erase(array); };
    };
    auto empty = [](const char* type, const char* array) {
        return [=](nlohmann::json& d) { d[type][array] = nlohmann::json::array(); };
    };
    auto ball = [](const char* array, int i, const char* member, nlohmann::json value) {
        return [=](nlohmann::json& d) { d["balls"][array][i][member] = value; };
    };
    const Broken cases[] = {
        {"as shipped", [](nlohmann::json&) {}, ""},
        {"no social balls", empty("balls", "social"), ""},
        {"no balls", [](nlohmann::json& d) { d.erase("balls"); }, "the object \"balls\" is missing"},
        {"no plates", [](nlohmann::json& d) { d.erase("plates"); }, "the object \"plates\" is missing"},
        {"social", erase("balls", "social"), "the array \"balls.social\" is missing"},
        {"currency", erase("balls", "currency"), "the array \"balls.currency\" is missing"},
        {"flag", erase("balls", "flag"), "the array \"balls.flag\" is missing"},
        {"video", erase("balls", "video"), "the array \"balls.video\" is missing"},
        {"mission", erase("balls", "mission"), "the array \"balls.mission\" is missing"},
        {"plate currency", erase("plates", "currency"), "the array \"plates.currency\" is missing"},
        {"null array", [](nlohmann::json& d) { d["balls"]["flag"] = nullptr; },
         "the array \"balls.flag\" is missing"},
        {"empty currency", empty("balls", "currency"), "the array \"balls.currency\" is empty"},
        {"empty flag", empty("balls", "flag"), "the array \"balls.flag\" is empty"},
        {"empty video", empty("balls", "video"), "the array \"balls.video\" is empty"},
        {"empty mission", empty("balls", "mission"), "the array \"balls.mission\" is empty"},
        {"empty plates", empty("plates", "currency"), "the array \"plates.currency\" is empty"},
        {"plate 2004 gone", [](nlohmann::json& d) { d["plates"]["currency"].erase(2); },
         "plate 2004 is missing"},
        {"plate 2006 a ball", [](nlohmann::json& d) { d["plates"]["currency"][4]["type"] = 1; },
         "plate 2006 is missing"},
        {"no ball selected", ball("currency", 0, "state", 1), "0 balls are SELECTED"},
        {"two plates selected", [](nlohmann::json& d) { d["plates"]["currency"][3]["state"] = 2; },
         "2 plates are SELECTED"},
        {"two balls selected", ball("video", 1, "state", 2), "2 balls are SELECTED"},
        {"typeless item", [](nlohmann::json& d) { d["balls"]["flag"][0].erase("type"); },
         "balls.flag[0] has a \"type\" that is neither"},
        {"stateless item", [](nlohmann::json& d) { d["balls"]["mission"][1].erase("state"); },
         "balls.mission[1] has a \"state\" that is not"},
        {"unknown category", ball("video", 0, "category", 9), "balls.video[0] has a \"category\" outside"},
        {"unknown action", ball("social", 0, "action", 6), "balls.social[0] has an \"action\" outside"},
        {"negative price", ball("currency", 2, "price", -5), "balls.currency[2] has a negative"},
        {"same ball twice",
         [](nlohmann::json& d) { d["balls"]["flag"].push_back(d["balls"]["currency"][1]); },
         "ball 2003 appears twice"},
        {"mistyped member", ball("currency", 1, "price", "cheap"),
         "member balls.currency[1].price is string"},
        {"indexless ball", [](nlohmann::json& d) { d["balls"]["video"][1].erase("index"); },
         "balls.video[1] has no \"index\""},
        {"indexless plate", [](nlohmann::json& d) { d["plates"]["currency"][0].erase("index"); },
         "plates.currency[0] has no \"index\""},
        {"null index", ball("social", 0, "index", nullptr), "balls.social[0] has no \"index\""},
        {"mistyped index", ball("flag", 0, "index", "2005"), "member balls.flag[0].index is string"},
    };
    for (const Broken& c : cases) {
        nlohmann::json document = SmallDocument();
        c.change(document);
        StoreWorld w(SmallDocument());
        w.Write(document.dump());
        const std::string error = ErrorOf();
        if (!*c.rule) {
            EXPECT_EQ(error, "") << c.what;
            continue;
        }
        const std::string file = (w.data.path / "Json" / ConStore::kFile).string();
        EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.rule), std::string::npos) << c.what << ": " << error;
    }
}

TEST(StructureTest, MalformedOrAbsentDocumentsAreErrors) {
    StoreWorld w;
    w.Write("{\"balls\": ");
    EXPECT_NE(ErrorOf().find("structure.store: malformed JSON"), std::string::npos);
    std::filesystem::remove(w.data.path / "Json" / ConStore::kFile);
    EXPECT_NE(ErrorOf().find("Json/structure.store"), std::string::npos);
}

// The game's own catalogue keeps the rules and carries every ball picture the content makes.
TEST(StructureTest, ShippedCatalogue) {
    const char* dir = std::getenv("VELMORA_DATA_DIR");
    ASSERT_NE(dir, nullptr);
    Engine::Resources shipped{dir};
    StoreWorld w;
    Engine::Services::Current().resources = &shipped;
    ConStore::Structure s = ConStore::Read(ConStore::kFile);

    std::set<int> balls, plates;
    const std::vector<ConStore::Categories> types = s.GetTypes();
    ASSERT_EQ(types.size(), 2u);
    for (ConStore::Items* items : types[0])
        for (const Item& item : *items) {
            EXPECT_EQ(item.type, Type::BALL) << item.index;
            balls.insert(item.index);
            EXPECT_TRUE(shipped.Find("Balls/" + std::to_string(item.index)))
                << "no picture for " << item.index;
            const bool reward = item.index >= 2003 && item.index <= 2024;
            if (reward) {
                EXPECT_EQ(item.state, State::LOCKED) << item.index;
            }
            if (item.state == State::LOCKED) {
                switch (item.category) {
                    case Category::SOCIAL:
                        EXPECT_GE(int(item.action), 2) << item.index;
                        break;
                    case Category::VIDEO:
                        EXPECT_GT(item.video, 0) << item.index;
                        break;
                    case Category::MISSION:
                        EXPECT_GT(item.missions, 0) << item.index;
                        [[fallthrough]];
                    default:
                        EXPECT_GT(item.price, 0) << item.index;
                }
            }
        }
    std::set<int> expected;
    for (int i = 2001; i <= 2024; ++i) expected.insert(i);
    for (int i = 4001; i <= 4010; ++i) expected.insert(i);
    for (int i = 5001; i <= 5012; ++i) expected.insert(i);
    EXPECT_EQ(balls, expected);
    for (const Item& item : s.plates.currency) {
        plates.insert(item.index);
        EXPECT_TRUE(shipped.Find("Plates/" + std::to_string(item.index)))
            << "no picture for plate " << item.index;
    }
    EXPECT_EQ(plates, (std::set<int>{2002, 2003, 2004, 2005, 2006}));
    for (const Item& item : s.balls.currency)
        if (item.index == 2001) {
            EXPECT_EQ(item.action, Item::Action::RANDOM);
        }
    Engine::Services::Current().resources = &w.resources;
}

}  // namespace
}  // namespace StoreTest
