#pragma once
// A phone side for tests: keeps every call with its arguments, answers questions from a table
// and sends result messages on demand.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/PhoneSide.h"
#include "platform/android/ResultMessages.h"

namespace Engine {
class MessageQueue;
}

namespace Korvo::Application::Android {

class RecordingSide : public PhoneSide {
public:
    struct Record {
        std::string method;
        std::vector<Argument> arguments;
        bool question = false;
        bool operator==(const Record&) const = default;
    };

    explicit RecordingSide(Engine::MessageQueue& messages,
                           std::string receiver = std::string(ResultMessages::receiver));

    void Call(std::string_view method, std::span<const Argument> arguments) override;
    bool Ask(std::string_view method) override;

    // The answer Ask gives for a method; false for any not set.
    void SetAnswer(std::string_view method, bool answer);

    // Posts a result message as the phone would; safe from any thread.
    void Send(std::string_view method, std::string_view argument = {}) const;

    const std::vector<Record>& Records() const { return records; }
    // The calls (not questions) made to one method.
    std::vector<Record> CallsTo(std::string_view method) const;
    void Clear() { records.clear(); }

private:
    Engine::MessageQueue& messages;
    std::string receiver;
    std::vector<Record> records;
    std::map<std::string, bool, std::less<>> answers;
};

}  // namespace Korvo::Application::Android
