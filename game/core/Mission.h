#pragma once
// One mission: drawn at random when first reached, counted from the game's events, completed
// when its goal is met, and kept in storage under "missions.<index>...".
#include <cstdint>
#include <memory>
#include <string>

#include "framework/utils/StorageKey.h"

namespace Korvo::Application {

class Controller;

class Mission : public std::enable_shared_from_this<Mission> {
public:
    enum class Type : int32_t { NONE = 0, GAMES = 1, CURRENCY = 2, SCORE = 3, JUMP = 4, BOOST = 5 };
    enum class State : int32_t { NONE = 0, NORMAL = 1, COMPLETE = 2 };
    enum class Behaviour : int32_t { NONE = 0, GAMES = 1, PROGRESSIVE = 2, ONCE = 3 };

    struct Values {
        int32_t start = 0;     // banked from earlier games
        int32_t complete = 0;  // the goal for start + current
        int32_t current = 0;   // this game's progress; never stored
        int32_t games = 0;     // GAMES behaviour: the games allowed
        int32_t plays = 0;     // games finished in the current window
        int32_t attempts = 0;  // games finished since the mission began
        int32_t currency = 0;  // the reward
    };

    // Missions up to this number ask for little.
    static constexpr int kEarly = 6;

    Behaviour behaviour = Behaviour::NONE;
    Values values;
    State state = State::NONE;
    Type type = Type::NONE;
    int32_t index = 0;
    bool reset = false;  // a GAMES window ran out; not stored
    Controller* controller = nullptr;
    // The finish screen's bar reads the game just ended as the finish left it; the banking
    // 0.1 s later must not change that when an interstitial delays the screen. Read once.
    struct Ended {
        bool pending = false;
        int32_t start = 0;
        int32_t current = 0;
        bool reset = false;
    };
    Ended ended;

    // Loads mission `index`, drawing and storing it when it has never been reached.
    Mission(Controller* controller, int index);
    virtual ~Mission() = default;

    virtual void OnNormal() {}
    virtual void OnComplete();
    virtual void OnMenu() {}
    virtual void OnGame();
    virtual void OnFinish();
    virtual void OnCurrency(int value);
    virtual void OnScore(int value);
    virtual void OnJump(int value);
    virtual void OnBoost(int value);
    virtual int GetIndex() const { return index; }
    virtual std::string GetDescription() const;
    // The description written into `text`; `key` is room for the format's lookup.
    void Describe(std::string& text, std::string& key) const;
    // Makes this mission mission `index` as if it were new (nothing of the one before stays).
    void Begin(int index);
    virtual void ChangeState(State next);
    virtual void Fix();
    virtual void Reset();
    virtual void Load();
    virtual void Save();
    virtual bool Create();
    virtual void Update(int value);

    // "missions.<index>" and "missions.<index>.<field>".
    static StorageKey Key(int index);
    static StorageKey Key(int index, const char* field);
    // The English format of a description, before translation; empty when there is none.
    static const char* Format(Type type, Behaviour behaviour, bool fresh);
};

}  // namespace Korvo::Application
