#include "platform/android/RecordingSide.h"

#include "engine/core/MessageQueue.h"

namespace Korvo::Application::Android {

RecordingSide::RecordingSide(Engine::MessageQueue& queue, std::string receiverName)
    : messages(queue), receiver(std::move(receiverName)) {}

void RecordingSide::Call(std::string_view method, std::span<const Argument> arguments) {
    records.push_back({std::string(method), {arguments.begin(), arguments.end()}, false});
}

bool RecordingSide::Ask(std::string_view method) {
    records.push_back({std::string(method), {}, true});
    auto it = answers.find(method);
    return it != answers.end() && it->second;
}

void RecordingSide::SetAnswer(std::string_view method, bool answer) {
    answers[std::string(method)] = answer;
}

void RecordingSide::Send(std::string_view method, std::string_view argument) const {
    messages.Post(receiver, std::string(method), std::string(argument));
}

std::vector<RecordingSide::Record> RecordingSide::CallsTo(std::string_view method) const {
    std::vector<Record> out;
    for (const Record& r : records)
        if (!r.question && r.method == method) out.push_back(r);
    return out;
}

}  // namespace Korvo::Application::Android
