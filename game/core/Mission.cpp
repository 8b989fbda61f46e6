#include "game/core/Mission.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "framework/helpers/TweenMisc.h"
#include "framework/utils/Math.h"
#include "framework/utils/Storage.h"
#include "game/core/Controller.h"
#include "game/core/Environment.h"
#include "platform/i18n/I18NManager.h"

namespace Korvo::Application {

namespace {

constexpr double kBankDelay = 0.1;  // the finish screen's bar reads this game's progress first

// Replaces every "{n}" of `format` with `value`.
void Fill(std::string& format, const char* mark, std::string_view value) {
    for (size_t at = format.find(mark); at != std::string::npos; at = format.find(mark, at + value.size()))
        format.replace(at, 3, value);
}

bool EndOfARun(Controller::State before) {
    return before == Controller::LOSE || before == Controller::GAME || before == Controller::REVIVE ||
           before == Controller::PROMOTION;
}

}  // namespace

Mission::Mission(Controller* c, int n) : index(n), controller(c) {
    Load();
}

void Mission::Begin(int n) {
    behaviour = Behaviour::NONE;
    values = {};
    state = State::NONE;
    type = Type::NONE;
    index = n;
    reset = false;
    ended = {};
    Load();
}

StorageKey Mission::Key(int n) {
    return StorageKey() << "missions." << n;
}

StorageKey Mission::Key(int n, const char* field) {
    return Key(n) << "." << field;
}

void Mission::OnComplete() {
    if (controller && controller->environment) controller->environment->OnMissionComplete();
    Fix();
}

void Mission::OnGame() {
    values.start += values.current;
    values.current = 0;
    if (type == Type::GAMES) Update(1);
}

void Mission::OnFinish() {
    if (!controller || !EndOfARun(controller->p)) return;
    if (state != State::COMPLETE && state != State::NORMAL) return;
    // The delayed banking runs on the controller. A mission owned by the missions controller
    // stays alive for it even when the next mission has replaced it meanwhile.
    std::shared_ptr<Mission> keep = weak_from_this().lock();
    Tweener_Delay::Delay(controller, kBankDelay);
    Tweener_Misc::Finish(controller, [this, keep] {
        if (state == State::NORMAL && reset)
            Reset();
        else
            Fix();
    });
    controller->Sequence();
    if (state == State::COMPLETE) return;
    values.plays += 1;
    values.attempts += 1;
    if (behaviour == Behaviour::GAMES && values.plays >= values.games) {
        reset = true;
        Fix();
    }
    ended = {true, values.start, values.current, reset};
    Save();
}

void Mission::OnCurrency(int value) {
    if (type == Type::CURRENCY) Update(value);
}
void Mission::OnScore(int value) {
    if (type == Type::SCORE) Update(value);
}
void Mission::OnJump(int value) {
    if (type == Type::JUMP) Update(value);
}
void Mission::OnBoost(int value) {
    if (type == Type::BOOST) Update(value);
}

const char* Mission::Format(Type type, Behaviour behaviour, bool fresh) {
    if (type == Type::GAMES) return "PLAY {0} GAMES";
    if (type == Type::NONE || (behaviour != Behaviour::PROGRESSIVE && behaviour != Behaviour::GAMES))
        return "";
    const bool progressive = behaviour == Behaviour::PROGRESSIVE;
    // Rows: CURRENCY, SCORE, JUMP, BOOST; columns: progressive, in N games, N games left.
    static constexpr const char* kFormats[4][3] = {
        {"COLLECT {0} GEMS", "COLLECT {0} GEMS IN {1} GAME{2}", "COLLECT {0} GEMS ({1} GAME{2} LEFT)"},
        {"GET {0} POINTS", "GET {0} POINTS IN {1} GAME{2}", "GET {0} POINTS ({1} GAME{2} LEFT)"},
        {"JUMP {0} TIMES", "JUMP {0} TIMES IN {1} GAME{2}", "JUMP {0} TIMES ({1} GAME{2} LEFT)"},
        {"TAKE BOOST {0} TIMES", "TAKE BOOST {0} TIMES IN {1} GAME{2}",
         "TAKE BOOST {0} TIMES ({1} GAME{2} LEFT)"},
    };
    const int row = int(type) - int(Type::CURRENCY);
    return kFormats[row][progressive ? 0 : fresh ? 1 : 2];
}

std::string Mission::GetDescription() const {
    std::string text, key;
    Describe(text, key);
    return text;
}

void Mission::Describe(std::string& text, std::string& key) const {
    text.clear();
    const bool fresh = reset || state == State::COMPLETE || values.plays == 0;
    const char* format = Format(type, behaviour, fresh);
    if (!*format) return;
    key.assign(format);
    text.assign(I18NManager::Instance().Lookup(key));
    const int games = fresh ? values.games : values.games - values.plays;
    char digits[16];
    const auto decimal = [&digits](int v) {
        return std::string_view(digits, size_t(std::snprintf(digits, sizeof digits, "%d", v)));
    };
    Fill(text, "{0}", decimal(values.complete));
    Fill(text, "{1}", decimal(games));
    Fill(text, "{2}", games == 1 ? "" : "S");
}

void Mission::ChangeState(State next) {
    if (next == state) return;
    state = next;
    if (state == State::COMPLETE)
        OnComplete();
    else if (state == State::NORMAL)
        OnNormal();
}

void Mission::Fix() {
    values.start += values.current;
    values.current = 0;
    Save();
}

void Mission::Reset() {
    reset = false;
    values.start = 0;
    values.current = 0;
    values.plays = 0;
    Save();
}

void Mission::Load() {
    if (Create()) {
        Save();
        return;
    }
    reset = false;
    behaviour = Behaviour(Storage::GetInt(Key(index, "behaviour")));
    state = State(Storage::GetInt(Key(index, "state")));
    type = Type(Storage::GetInt(Key(index, "type")));
    values.complete = Storage::GetInt(Key(index, "values.complete"));
    values.start = Storage::GetInt(Key(index, "values.start"));
    values.games = Storage::GetInt(Key(index, "values.games"));
    values.plays = Storage::GetInt(Key(index, "values.plays"));
    values.attempts = Storage::GetInt(Key(index, "values.attempts"));
    values.currency = Storage::GetInt(Key(index, "values.currency"));
}

void Mission::Save() {
    Storage::SetInt(Key(index), 1);
    Storage::SetInt(Key(index, "behaviour"), int(behaviour));
    Storage::SetInt(Key(index, "state"), int(state));
    Storage::SetInt(Key(index, "type"), int(type));
    Storage::SetInt(Key(index, "values.complete"), values.complete);
    Storage::SetInt(Key(index, "values.start"), values.start);
    Storage::SetInt(Key(index, "values.games"), values.games);
    Storage::SetInt(Key(index, "values.plays"), values.plays);
    Storage::SetInt(Key(index, "values.attempts"), values.attempts);
    Storage::SetInt(Key(index, "values.currency"), values.currency);
    Storage::Save();
}

bool Mission::Create() {
    if (Storage::GetInt(Key(index)) != 0) return false;
    // No type comes back within three missions in a row.
    const int before1 = Storage::GetInt(Key(index - 1, "type"));
    const int before2 = Storage::GetInt(Key(index - 2, "type"));
    int drawn = 0;
    do drawn = Math::Random(1, 5);
    while (drawn == before1 || drawn == before2);
    type = Type(drawn);
    values = {};
    values.currency = 10 * Math::Random(2, 5);
    behaviour = Behaviour::PROGRESSIVE;
    if (index <= kEarly) {
        switch (type) {
            case Type::GAMES:
                values.complete = 2;
                break;
            case Type::CURRENCY:
                values.complete = 10 * Math::Random(1, 2);
                break;
            case Type::SCORE:
                values.complete = 1000 * Math::Random(1, 2);
                break;
            case Type::JUMP:
                values.complete = Math::Random(10, 20);
                break;
            case Type::BOOST:
                values.complete = Math::Random(5, 20);
                break;
            default:
                break;
        }
    } else if (type == Type::GAMES) {
        values.complete = Math::Random(2, 6);
    } else if (Math::Probably(50)) {
        switch (type) {
            case Type::CURRENCY:
                values.complete = 10 * Math::Random(1, 10);
                break;
            case Type::SCORE:
                values.complete = 1000 * Math::Random(2, 40);
                break;
            case Type::JUMP:
                values.complete = Math::Random(20, 200);
                break;
            case Type::BOOST:
                values.complete = Math::Random(10, 100);
                break;
            default:
                break;
        }
    } else {
        behaviour = Behaviour::GAMES;
        const int g = Math::Random(1, 5);
        values.games = g;
        switch (type) {
            case Type::CURRENCY:
                values.complete = g * Math::Random(1, 2) * 5;
                break;
            case Type::SCORE:
                values.complete = g * Math::Random(2, 4) * 1000;
                break;
            case Type::JUMP:
                values.complete = Math::Random(20, 50) * g;
                break;
            case Type::BOOST:
                values.complete = Math::Random(5, 10) * g;
                break;
            default:
                break;
        }
    }
    state = State::NORMAL;
    return true;
}

void Mission::Update(int value) {
    if (state != State::NORMAL) return;
    values.current += value;
    if (values.start + values.current >= values.complete) ChangeState(State::COMPLETE);
}

}  // namespace Korvo::Application
