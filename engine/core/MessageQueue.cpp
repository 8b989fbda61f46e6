#include "engine/core/MessageQueue.h"

#include <algorithm>

namespace Engine {

void MessageQueue::Post(std::string receiver, std::string method, std::string argument) {
    std::lock_guard lock(mutex);
    queued.push_back({std::move(receiver), std::move(method), std::move(argument)});
}

void MessageQueue::Register(std::string_view name, MessageReceiver* receiver) {
    receivers.push_back({std::string(name), receiver});
}

void MessageQueue::Unregister(MessageReceiver* receiver) {
    std::erase_if(receivers, [receiver](const Entry& e) { return e.receiver == receiver; });
}

size_t MessageQueue::Deliver() {
    {
        std::lock_guard lock(mutex);
        if (queued.empty()) return 0;
        delivering.swap(queued);
    }
    size_t delivered = 0;
    for (const Message& m : delivering) {
        auto it = std::find_if(receivers.begin(), receivers.end(),
                               [&m](const Entry& e) { return e.name == m.receiver; });
        if (it == receivers.end()) continue;
        it->receiver->OnMessage(m.method, m.argument);
        ++delivered;
    }
    delivering.clear();
    return delivered;
}

size_t MessageQueue::Pending() const {
    std::lock_guard lock(mutex);
    return queued.size();
}

}  // namespace Engine
