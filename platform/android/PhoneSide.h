#pragma once
// What the game asks of the phone's platform side: a static method of its bridge class called by
// name with int and string arguments, or a yes/no question. Answers that come later travel back
// as named messages through the engine's message queue (see ResultMessages.h).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Korvo::Application::Android {

// A 32-bit integer or a string, as the phone side's method takes it.
using Argument = std::variant<int32_t, std::string>;

class PhoneSide {
public:
    virtual ~PhoneSide() = default;
    // Calls the method with the arguments in order; returns when the phone side has returned.
    virtual void Call(std::string_view method, std::span<const Argument> arguments) = 0;
    // Calls a method without arguments that answers a boolean.
    virtual bool Ask(std::string_view method) = 0;
};

// No phone at all: calls do nothing, questions answer false, no message ever comes back.
class NullSide : public PhoneSide {
public:
    void Call(std::string_view, std::span<const Argument>) override {}
    bool Ask(std::string_view) override { return false; }
};

}  // namespace Korvo::Application::Android
