#include "engine/core/MessageQueue.h"

#include <algorithm>

namespace Engine {

MessageQueue::MessageQueue() {
    constexpr size_t kSlots = 8, kChars = 48;
    for (std::vector<Message>* slots : {&queued, &delivering}) {
        slots->resize(kSlots);
        for (Message& m : *slots) {
            m.receiver.reserve(kChars);
            m.method.reserve(kChars);
        }
    }
}

void MessageQueue::Post(std::string_view receiver, std::string_view method, std::string_view argument) {
    std::lock_guard lock(mutex);
    if (queuedUsed == queued.size()) queued.emplace_back();
    Message& m = queued[queuedUsed++];
    m.receiver.assign(receiver);
    m.method.assign(method);
    m.argument.assign(argument);
}

void MessageQueue::Register(std::string_view name, MessageReceiver* receiver) {
    receivers.push_back({std::string(name), receiver});
}

void MessageQueue::Unregister(MessageReceiver* receiver) {
    std::erase_if(receivers, [receiver](const Entry& e) { return e.receiver == receiver; });
}

size_t MessageQueue::Deliver() {
    size_t count = 0;
    {
        std::lock_guard lock(mutex);
        if (queuedUsed == 0) return 0;
        delivering.swap(queued);
        count = queuedUsed;
        queuedUsed = 0;
    }
    size_t delivered = 0;
    for (size_t i = 0; i < count; ++i) {
        const Message& m = delivering[i];
        auto it = std::find_if(receivers.begin(), receivers.end(),
                               [&m](const Entry& e) { return e.name == m.receiver; });
        if (it == receivers.end()) continue;
        it->receiver->OnMessage(m.method, m.argument);
        ++delivered;
    }
    return delivered;
}

size_t MessageQueue::Pending() const {
    std::lock_guard lock(mutex);
    return queuedUsed;
}

}  // namespace Engine
