#pragma once
// The store's catalogue: the balls and plates of "Json/structure.store" with the player's stored
// states, and every question the game asks about them. Scans walk types, then categories, then
// items, in document order; "first" always means first in that order.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Entity.h"
#include "game/store/Item.h"

namespace Korvo::Application {

class ConStore : public Entity {
public:
    using Items = std::vector<Item>;
    using Categories = std::vector<Items*>;

    struct Structure {
        struct Balls {
            Items social;
            Items currency;
            Items flag;
            Items video;
            Items mission;
            // social, currency, flag, video, mission.
            Categories GetCategories();
        };
        struct Plates {
            Items currency;
            Categories GetCategories();
        };

        Balls balls;
        Plates plates;

        // Balls' categories, then plates'.
        std::vector<Categories> GetTypes();
    };

    static constexpr const char* kFile = "structure.store";
    static constexpr int kRandomBall = 2001;
    static constexpr int kFirstLevelPlate = 2002;
    static constexpr int kLevelPlates = 5;

    Structure structure;

    virtual std::vector<Categories> GetTypes();
    // Offers locked ball `i` in the new-ball popup; false when nothing was shown.
    virtual bool ShowNewBallUnlock(int i);
    // Unlocks locked item (`t`, `i`) and presents it in the unlock popup; false when nothing
    // was shown.
    virtual bool UnLock(Item::Type t, int i);
    // Levels 1-5 use plates 2002-2006, level 6 starts again at 2002.
    virtual void UsePlantByLv(int lv);
    virtual Item* GetItemByIndex(Item::Type t, int i);
    // Locked coin and passed-mission items without an action, of type `t` (every type for
    // NONE); with `currency`, only those the balance pays for.
    virtual int GetCurrencyItemsCount(Item::Type t, bool currency);
    virtual int GetItemsCount();
    virtual int GetItemsCount(Item::Type t, Item::Category c);
    // Owned ones with `state`, locked ones without.
    virtual int GetItemsCount(Item::Type t, Item::Category c, bool state);
    // 0 when none of the type is selected.
    virtual int GetCurrentIndex(Item::Type t);
    // With `state`, a random owned item; without, a random locked coin or flag item, or an
    // owned one once none is left. Never the random-ball item; 0 when the type has nothing.
    virtual int GetRandomIndex(Item::Type type, bool state);
    // The `turn`-th (round and round, cheapest first) of the prices among the items
    // GetCurrencyItemsCount(t, true) counts; -1 when there is none. Draws nothing.
    int GetAffordablePrice(Item::Type t, int turn);
    // A random one of the items GetCurrencyItemsCount(t, true) counts that costs `price`, so it
    // is paid from the balance as it stands; 0 when there is none.
    int GetAffordableRandomIndex(Item::Type t, int price);

    // Reads and checks the document once; a document that breaks a rule is an
    // Engine::ResourceError naming the file and the rule.
    void Load();
    bool Loaded() const { return loaded; }
    // "Json/" + `file` read and checked, as Load does.
    static Structure Read(std::string_view file);
    // The same from document text in memory; `source` names it in messages.
    static Structure Parse(std::string_view text, std::string_view source);
    // The first rule `structure` breaks; empty when it keeps them all.
    static std::string Check(Structure& structure);
    // After a won level's popup: the mission reward when the mission is complete, else FINISH.
    void ContinueAfterLevel();

    template <class F>
    void ForEach(F&& visit) {
        for (Items* items : {&structure.balls.social, &structure.balls.currency, &structure.balls.flag,
                             &structure.balls.video, &structure.balls.mission, &structure.plates.currency})
            for (Item& item : *items) visit(item);
    }

protected:
    // Load and restore, then the store screen's cards.
    void OnStart() override;

private:
    // One selected item per type after a restore: stored states under a newer document may
    // leave none (the selected item was dropped) or two. Only in memory; `shipped` is the
    // document's own choice.
    void KeepOneSelected(Item::Type type, Item* shipped);
    int MissionsPassed() const;
    // Counted by GetCurrencyItemsCount: locked, no action, sold for coins or won by passed
    // missions; with `currency`, only those `coins` pays for.
    static bool Unlockable(const Item& item, Item::Type t, int passed, bool currency, int coins);
    bool MissionComplete() const;

    bool loaded = false;
};

}  // namespace Korvo::Application
