#pragma once
// The catalogue on the core world: a small document in a data folder of its own, the
// controller, counters, environment and pages, and popups that record what they were asked.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/store/Store.h"
#include "game/store/ConStore.h"
#include "game/store/UnlockIndex.h"
#include "game/store/UnlockNewBall.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/core/CoreWorld.h"

namespace StoreTest {

using namespace Korvo::Application;
using Type = Item::Type;
using State = Item::State;
using Category = Item::Category;

inline nlohmann::json Entry(int index, Category category, State state, int price = 0, int missions = 0,
                            int video = 0, int action = 0, Type type = Type::BALL) {
    return {{"state", int(state)}, {"action", action}, {"category", int(category)}, {"type", int(type)},
            {"index", index},      {"price", price},   {"missions", missions},      {"video", video}};
}

// Fifteen items: every category, the random ball, one shipped ball and plate.
inline nlohmann::json SmallDocument() {
    using C = Category;
    using S = State;
    nlohmann::json plates =
        nlohmann::json::array({Entry(2002, C::CURRENCY, S::SELECTED, 0, 0, 0, 0, Type::PLATE)});
    for (int p = 2003; p <= 2006; ++p)
        plates.push_back(Entry(p, C::CURRENCY, S::LOCKED, 100, 0, 0, 0, Type::PLATE));
    return {{"balls",
             {{"social", {Entry(4001, C::SOCIAL, S::LOCKED, 0, 0, 0, 2)}},
              {"currency",
               {Entry(4005, C::CURRENCY, S::SELECTED), Entry(2003, C::CURRENCY, S::LOCKED, 100),
                Entry(2004, C::CURRENCY, S::LOCKED, 300), Entry(2001, C::CURRENCY, S::LOCKED, 500, 0, 0, 1)}},
              {"flag", {Entry(5001, C::FLAG, S::LOCKED, 200)}},
              {"video", {Entry(5005, C::VIDEO, S::LOCKED, 0, 0, 2), Entry(5006, C::VIDEO, S::NORMAL)}},
              {"mission",
               {Entry(5009, C::MISSION, S::LOCKED, 50, 0), Entry(5010, C::MISSION, S::LOCKED, 50, 3)}}}},
            {"plates", {{"currency", plates}}}};
}

// A popup that remembers what it was shown and closes when told.
struct RecordingUnlockIndex : Popups::UnlockIndex {
    std::vector<std::pair<int, Type>> shown;
    Action onClose;
    void Show(int i, Type t, Action action) override {
        shown.emplace_back(i, t);
        onClose = std::move(action);
    }
    void OnClose() override {
        if (Action a = std::move(onClose)) a();
    }
};
struct RecordingUnlockNewBall : Popups::UnlockNewBall {
    std::vector<std::pair<int, Type>> shown;  // index 0 for a random ball
    Action onClose;
    void Show(Type t, Action action) override { Show(t, 0, std::move(action)); }
    void Show(Type t, int i, Action action) override {
        shown.emplace_back(i, t);
        onClose = std::move(action);
    }
    void OnClose() override {
        if (Action a = std::move(onClose)) a();
    }
    void OnVideo() override {}
    void OnCoin() override {}
};

struct StoreWorld : CoreTest::CoreWorld<> {
    // `saved`: progress kept in a save folder instead of memory.
    explicit StoreWorld(const nlohmann::json& document = SmallDocument(),
                        std::function<void()> beforeStart = {},
                        std::unique_ptr<Engine::Store> saved = nullptr)
        : CoreTest::CoreWorld<>(false), progress(std::move(saved)) {
        std::filesystem::create_directories(data.path / "Json");
        Write(document.dump());
        Engine::Services::Current().resources = &resources;
        if (progress) Engine::Services::Current().store = progress.get();
        if (beforeStart) beforeStart();
        con = &Add<ConStore>("Store");
        controller->controllers.store = con;
        Start();
    }
    Engine::Store& Progress() { return progress ? *progress : *store; }
    void Write(const std::string& text) const {
        std::ofstream(data.path / "Json" / ConStore::kFile, std::ios::binary) << text;
    }
    Item& At(Type t, int index) {
        Item* item = con->GetItemByIndex(t, index);
        if (!item) throw std::logic_error("no item " + std::to_string(index));
        return *item;
    }
    Item& Ball(int index) { return At(Type::BALL, index); }
    Item& Plate(int index) { return At(Type::PLATE, index); }
    int Selected(Type t) {
        int n = 0;
        con->ForEach([&](Item& i) { n += i.type == t && i.state == State::SELECTED; });
        return n;
    }
    template <class Popup>
    Popup& AddPopup(const char* name) {
        auto& p = scene.CreateObject(name, &root->GetTransform()).AddComponent<Popup>();
        p.controller = controller;
        return p;
    }

    TempDir data;
    Engine::Resources resources{data.path};
    std::unique_ptr<Engine::Store> progress;
    ConStore* con = nullptr;
};

}  // namespace StoreTest
