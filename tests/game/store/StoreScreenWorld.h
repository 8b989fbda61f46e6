#pragma once
// The whole game scene with the store open: helpers find a card by its item and tap it.
#include <set>
#include <string>

#include "framework/node/Pool.h"
#include "game/store/ConStore.h"
#include "game/store/DisplayStoreElement.h"
#include "game/store/DisplayStoreElementState.h"
#include "game/store/StoreScreen.h"
#include "tests/game/screens/PlayWorld.h"

namespace StoreScreenTest {

using namespace Korvo::Application;
using Card = Entities::DisplayStoreElement;
using Tap = Card::Tap;
using Type = Item::Type;
using State = Item::State;

struct StoreWorld : PlayTest::PlayWorld {
    explicit StoreWorld(bool noAds = false) : PlayWorld(noAds) {}
    Screens::Store& Store() { return *c->screens.store; }
    ConStore& Catalogue() { return *c->controllers.store; }
    Item& At(Type t, int index) { return *Catalogue().GetItemByIndex(t, index); }
    void Open() {
        c->ChangeState(Controller::STORE, 0);
        Run(1);
    }
    Card& CardOf(Type t, int index) {
        for (Korvo::Node* n : Store().elements->GetElements())
            if (auto* card = dynamic_cast<Card*>(n);
                card && card->item && card->item->type == t && card->item->index == index)
                return *card;
        throw std::logic_error("no card " + std::to_string(index));
    }
    void Coins(int n) { c->counter->values.currency = n; }
    int Coins() const { return c->counter->values.currency; }
    // The names of the card's badges that are shown.
    static std::set<std::string> Badges(Card& card) {
        std::set<std::string> out;
        auto add = [&](const char* name, Korvo::Node* n) {
            if (n && n->Node::states.create) out.insert(name);
        };
        const Card::States& s = card.states;
        add("random", s.random), add("facebook", s.facebook), add("instagram", s.instagram);
        add("twitter", s.twitter), add("youtube", s.youtube), add("currency", s.currency),
            add("video", s.video);
        add("flag", s.flag), add("mission", s.mission), add("normal", s.normal), add("select", s.select);
        add("ball", card.elements.ball), add("randomBall", card.elements.random);
        return out;
    }
};

}  // namespace StoreScreenTest
