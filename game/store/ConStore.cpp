#include "game/store/ConStore.h"

#include <algorithm>
#include <optional>

#include "engine/core/Services.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "framework/utils/Json.h"
#include "framework/utils/Math.h"
#include "game/core/BcData.h"
#include "game/core/ConMissions.h"
#include "game/core/Controller.h"
#include "game/screens/CurrencyMission.h"
#include "game/store/StoreScreen.h"
#include "game/store/UnlockIndex.h"
#include "game/store/UnlockNewBall.h"

namespace Korvo::Application {

namespace {

using Type = Item::Type;
using State = Item::State;
using Category = Item::Category;
using Action = Item::Action;

// An item as the document gives it. Its "index" names its pictures and its stored progress, so
// one without it is refused rather than read as item 0 as the other members are.
struct ItemEntry : Item {
    std::optional<int32_t> given;
};
[[maybe_unused]] constexpr auto KorvoJsonFields(const ItemEntry*) {
    return std::tuple{Korvo::Field("state", &Item::state),       Korvo::Field("action", &Item::action),
                      Korvo::Field("category", &Item::category), Korvo::Field("type", &Item::type),
                      Korvo::Field("index", &ItemEntry::given),  Korvo::Field("price", &Item::price),
                      Korvo::Field("missions", &Item::missions), Korvo::Field("video", &Item::video)};
}

// The document as read: an absent array is told from an empty one.
using OptionalItems = std::optional<std::vector<ItemEntry>>;
struct BallsDocument {
    OptionalItems social, currency, flag, video, mission;
};
KORVO_JSON_FIELDS(BallsDocument, social, currency, flag, video, mission)
struct PlatesDocument {
    OptionalItems currency;
};
KORVO_JSON_FIELDS(PlatesDocument, currency)
struct Document {
    std::optional<BallsDocument> balls;
    std::optional<PlatesDocument> plates;
};
KORVO_JSON_FIELDS(Document, balls, plates)

std::string FileName(std::string_view file) {
    const std::string stem = "Json/" + std::string(file);
    const Engine::Resources* resources = Engine::Services::Current().resources;
    if (!resources) return stem;
    const auto found = resources->Find(stem);
    return found ? found->string() : stem;
}

bool Matches(const Item& item, Type t) {
    return t == Type::NONE || item.type == t;
}

const char* TypeName(Type t) {
    return t == Type::BALL ? "ball" : "plate";
}

struct Named {
    const char* name;
    const ConStore::Items* items;
};

std::string Broken(std::string_view where, int i, const char* what) {
    return std::string(where) + "[" + std::to_string(i) + "] " + what;
}

// Enumerations inside their ranges and no negative counts.
std::string CheckValues(const Named& array) {
    int i = 0;
    for (const Item& item : *array.items) {
        if (item.type != Type::BALL && item.type != Type::PLATE)
            return Broken(array.name, i, "has a \"type\" that is neither a ball (1) nor a plate (2)");
        if (item.state < State::NORMAL || item.state > State::LOCKED)
            return Broken(array.name, i,
                          "has a \"state\" that is not NORMAL (1), SELECTED (2) or LOCKED (3)");
        if (item.category < Category::NONE || item.category > Category::MISSION)
            return Broken(array.name, i, "has a \"category\" outside 0 to 5");
        if (item.action < Action::NONE || item.action > Action::YOUTUBE)
            return Broken(array.name, i, "has an \"action\" outside 0 to 5");
        if (item.price < 0 || item.missions < 0 || item.video < 0)
            return Broken(array.name, i, "has a negative \"price\", \"missions\" or \"video\"");
        ++i;
    }
    return "";
}

}  // namespace

ConStore::Categories ConStore::Structure::Balls::GetCategories() {
    return {&social, &currency, &flag, &video, &mission};
}

ConStore::Categories ConStore::Structure::Plates::GetCategories() {
    return {&currency};
}

std::vector<ConStore::Categories> ConStore::Structure::GetTypes() {
    return {balls.GetCategories(), plates.GetCategories()};
}

std::vector<ConStore::Categories> ConStore::GetTypes() {
    return structure.GetTypes();
}

// Loading and the document's rules.

namespace {
ConStore::Structure FromDocument(const Document& document, const std::string& source) {
    auto fail = [&](const std::string& rule) { throw Engine::ResourceError(source + ": " + rule); };
    if (!document.balls) fail("the object \"balls\" is missing");
    if (!document.plates) fail("the object \"plates\" is missing");
    const BallsDocument& b = *document.balls;
    const std::pair<const char*, const OptionalItems*> arrays[] = {
        {"balls.social", &b.social},   {"balls.currency", &b.currency},
        {"balls.flag", &b.flag},       {"balls.video", &b.video},
        {"balls.mission", &b.mission}, {"plates.currency", &document.plates->currency}};
    for (const auto& [name, items] : arrays)
        if (!*items)
            fail(std::string("the array \"") + name + "\" is missing; all six arrays must be present");

    auto taken = [&](const char* name, const OptionalItems& entries) {
        ConStore::Items items;
        for (const ItemEntry& entry : *entries) {
            if (!entry.given)
                fail(Broken(name, int(items.size()),
                            "has no \"index\", the number that names its pictures and its stored progress"));
            items.push_back(entry);
            items.back().index = *entry.given;
        }
        return items;
    };
    ConStore::Structure s;
    s.balls.social = taken("balls.social", b.social);
    s.balls.currency = taken("balls.currency", b.currency);
    s.balls.flag = taken("balls.flag", b.flag);
    s.balls.video = taken("balls.video", b.video);
    s.balls.mission = taken("balls.mission", b.mission);
    s.plates.currency = taken("plates.currency", document.plates->currency);
    if (std::string rule = ConStore::Check(s); !rule.empty()) fail(rule);
    return s;
}
}  // namespace

ConStore::Structure ConStore::Read(std::string_view file) {
    return FromDocument(Json::Get<Document>(file), FileName(file));
}

ConStore::Structure ConStore::Parse(std::string_view text, std::string_view source) {
    return FromDocument(Json::Parse<Document>(text, source), std::string(source));
}

std::string ConStore::Check(Structure& s) {
    const Named arrays[] = {{"balls.social", &s.balls.social},   {"balls.currency", &s.balls.currency},
                            {"balls.flag", &s.balls.flag},       {"balls.video", &s.balls.video},
                            {"balls.mission", &s.balls.mission}, {"plates.currency", &s.plates.currency}};
    // The store screen reads the first item of every array after the first of its type.
    for (const Named& a : {arrays[1], arrays[2], arrays[3], arrays[4]})
        if (a.items->empty())
            return std::string("the array \"") + a.name +
                   "\" is empty; every ball array after \"social\" needs at least one item";
    if (s.plates.currency.empty()) return "the array \"plates.currency\" is empty";
    for (const Named& a : arrays)
        if (std::string rule = CheckValues(a); !rule.empty()) return rule;

    // One item per type and index: two would share their stored keys.
    std::vector<const Item*> seen;
    for (const Named& a : arrays)
        for (const Item& item : *a.items) {
            for (const Item* other : seen)
                if (other->type == item.type && other->index == item.index)
                    return std::string(TypeName(item.type)) + " " + std::to_string(item.index) +
                           " appears twice; each index names one item of its type";
            seen.push_back(&item);
        }

    for (int p = kFirstLevelPlate; p < kFirstLevelPlate + kLevelPlates; ++p) {
        bool found = false;
        for (const Item* item : seen) found = found || (item->type == Type::PLATE && item->index == p);
        if (!found)
            return "plate " + std::to_string(p) +
                   " is missing; plates 2002 to 2006 are the plates of the levels";
    }
    for (Type t : {Type::BALL, Type::PLATE}) {
        int selected = 0;
        for (const Item* item : seen) selected += item->type == t && item->state == State::SELECTED;
        if (selected != 1)
            return std::to_string(selected) + " " + TypeName(t) +
                   "s are SELECTED (state 2); exactly one ball and one plate are SELECTED as shipped";
    }
    return "";
}

void ConStore::Load() {
    if (loaded) return;
    structure = Read(kFile);
    loaded = true;
}

void ConStore::OnStart() {
    Entity::OnStart();
    Load();
    Item* shippedBall = nullptr;
    Item* shippedPlate = nullptr;
    ForEach([&](Item& item) {
        if (item.state != State::SELECTED) return;
        (item.type == Type::BALL ? shippedBall : shippedPlate) = &item;
    });
    ForEach([](Item& item) { item.Reset(); });
    KeepOneSelected(Type::BALL, shippedBall);
    KeepOneSelected(Type::PLATE, shippedPlate);
    if (controller && controller->screens.store) controller->screens.store->OnContent();
}

void ConStore::KeepOneSelected(Type type, Item* shipped) {
    // The player's stored choice first; then the document's; then, when the choice was an
    // item a newer document dropped, the first owned item, else the document's after all.
    Item* keep = nullptr;
    Item* owned = nullptr;
    ForEach([&](Item& item) {
        if (item.type != type) return;
        if (!keep && item.state == State::SELECTED && &item != shipped) keep = &item;
        if (!owned && item.state == State::NORMAL && &item != shipped) owned = &item;
    });
    if (!keep && shipped && shipped->Owned()) keep = shipped;
    if (!keep) keep = owned ? owned : shipped;
    if (!keep) return;
    ForEach([&](Item& item) {
        if (item.type == type && item.state == State::SELECTED && &item != keep) item.state = State::NORMAL;
    });
    keep->state = State::SELECTED;
}

// Queries.

Item* ConStore::GetItemByIndex(Type t, int i) {
    Item* found = nullptr;
    ForEach([&](Item& item) {
        if (!found && item.type == t && item.index == i) found = &item;
    });
    return found;
}

int ConStore::GetItemsCount() {
    int n = 0;
    ForEach([&](Item&) { ++n; });
    return n;
}

int ConStore::GetItemsCount(Type t, Category c) {
    int n = 0;
    ForEach([&](Item& item) { n += item.type == t && item.category == c; });
    return n;
}

int ConStore::GetItemsCount(Type t, Category c, bool state) {
    int n = 0;
    ForEach([&](Item& item) {
        if (item.type == t && item.category == c) n += state ? item.Owned() : item.state == State::LOCKED;
    });
    return n;
}

int ConStore::GetCurrentIndex(Type t) {
    Item* item = nullptr;
    ForEach([&](Item& i) {
        if (!item && i.type == t && i.state == State::SELECTED) item = &i;
    });
    return item ? item->index : 0;
}

bool ConStore::Unlockable(const Item& item, Type t, int passed, bool currency, int coins) {
    if (!Matches(item, t) || item.state != State::LOCKED || item.action != Action::NONE) return false;
    const bool reachable = item.category == Category::CURRENCY ||
                           (item.category == Category::MISSION && item.missions <= passed);
    return reachable && (!currency || coins >= item.price);
}

int ConStore::GetCurrencyItemsCount(Type t, bool currency) {
    const int coins = controller && controller->counter ? controller->counter->values.currency : 0;
    const int passed = MissionsPassed();
    int n = 0;
    ForEach([&](Item& item) { n += Unlockable(item, t, passed, currency, coins); });
    return n;
}

int ConStore::GetAffordablePrice(Type t, int turn) {
    const int coins = controller && controller->counter ? controller->counter->values.currency : 0;
    const int passed = MissionsPassed();
    // The next price up from `above`, or -1: walked price by price, so no list is built.
    auto next = [&](int above) {
        int found = -1;
        ForEach([&](Item& item) {
            if (Unlockable(item, t, passed, true, coins) && item.price > above &&
                (found < 0 || item.price < found))
                found = item.price;
        });
        return found;
    };
    int prices = 0;
    for (int p = next(-1); p >= 0; p = next(p)) ++prices;
    if (prices == 0) return -1;
    int price = next(-1);
    for (int i = std::max(turn, 0) % prices; i > 0; --i) price = next(price);
    return price;
}

int ConStore::GetAffordableRandomIndex(Type t, int price) {
    const int coins = controller && controller->counter ? controller->counter->values.currency : 0;
    const int passed = MissionsPassed();
    auto in = [&](const Item& item) {
        return Unlockable(item, t, passed, true, coins) && item.price == price;
    };
    int n = 0;
    ForEach([&](Item& item) { n += in(item); });
    if (n == 0) return 0;
    int position = Math::Random(0, n - 1);
    int found = 0;
    ForEach([&](Item& item) {
        if (in(item) && position-- == 0) found = item.index;
    });
    return found;
}

int ConStore::GetRandomIndex(Type type, bool state) {
    auto owned = [](const Item& item) { return item.Owned(); };
    auto lockable = [](const Item& item) {
        return item.state == State::LOCKED && item.action == Action::NONE &&
               (item.category == Category::CURRENCY || item.category == Category::FLAG);
    };
    // Counted first, then walked to the drawn position: no list is built.
    auto count = [&](auto in) {
        int n = 0;
        ForEach([&](Item& item) { n += item.type == type && item.action != Action::RANDOM && in(item); });
        return n;
    };
    auto pick = [&](auto in, int n) {
        int position = Math::Random(0, n - 1);
        int found = 0;
        ForEach([&](Item& item) {
            if (item.type != type || item.action == Action::RANDOM || !in(item)) return;
            if (position-- == 0) found = item.index;
        });
        return found;
    };
    if (!state) {
        if (int n = count(lockable); n > 0) return pick(lockable, n);
    }
    const int n = count(owned);
    return n > 0 ? pick(owned, n) : 0;
}

void ConStore::UsePlantByLv(int lv) {
    if (lv < 2) lv = 1;
    const int index = (lv - 1) % kLevelPlates + kFirstLevelPlate;
    if (Item* plate = GetItemByIndex(Type::PLATE, index))
        plate->ChangeState(controller, State::SELECTED, false);
}

// Level rewards.

bool ConStore::UnLock(Type t, int i) {
    Item* item = GetItemByIndex(t, i);
    if (!item || item->state != State::LOCKED) return false;
    // The reward is the player's even with no popup to present it.
    item->ChangeState(controller, State::SELECTED, false);
    Popups::UnlockIndex* popup = controller ? controller->popups.unlock.index : nullptr;
    if (!popup) return false;
    popup->Show(item->index, item->type, [this, item] {
        item->ChangeState(controller, State::SELECTED, false);
        ContinueAfterLevel();
    });
    return true;
}

bool ConStore::ShowNewBallUnlock(int i) {
    Item* item = GetItemByIndex(Type::BALL, i);
    if (!item || item->state != State::LOCKED) return false;
    Popups::UnlockNewBall* popup = controller ? controller->popups.unlock.newBall : nullptr;
    if (!popup) return false;
    popup->Show(Type::BALL, item->index, [this] { ContinueAfterLevel(); });
    return true;
}

void ConStore::ContinueAfterLevel() {
    if (!controller) return;
    // The mission reward popup leads on to the finish by itself.
    if (MissionComplete() && controller->popups.currency.mission)
        controller->popups.currency.mission->Show();
    else
        controller->ChangeState(Controller::FINISH, 0);
}

// Missions passed count the skipped ones too.
int ConStore::MissionsPassed() const {
    ConMissions* missions = controller ? controller->controllers.mission : nullptr;
    return missions ? missions->GetCurrentMissionIndex() - 1 : 0;
}
bool ConStore::MissionComplete() const {
    ConMissions* missions = controller ? controller->controllers.mission : nullptr;
    return missions && missions->IsComplete();
}

}  // namespace Korvo::Application
