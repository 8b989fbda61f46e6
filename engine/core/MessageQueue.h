#pragma once
// Named messages from other threads (the phone side) to receivers in the scene. Posting is
// thread-safe; delivery happens on the main thread at the start of the next logic frame.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    virtual void OnMessage(std::string_view method, std::string_view argument) = 0;
};

class MessageQueue {
public:
    // Room for a few messages of the phone side's length before any is posted.
    MessageQueue();
    void Post(std::string_view receiver, std::string_view method, std::string_view argument);
    // Main thread only. A receiver must unregister before it is freed.
    void Register(std::string_view name, MessageReceiver* receiver);
    void Unregister(MessageReceiver* receiver);
    // Delivers everything posted before the call; messages posted meanwhile wait a frame.
    // Messages for an unknown receiver are dropped. Returns the number delivered.
    size_t Deliver();
    size_t Pending() const;

private:
    struct Message {
        std::string receiver, method, argument;
    };
    struct Entry {
        std::string name;
        MessageReceiver* receiver;
    };
    mutable std::mutex mutex;
    // Slots are kept and written over, so a message that fits the strings of an earlier one
    // takes no allocation; only the first `used` of each are live.
    std::vector<Message> queued;
    std::vector<Message> delivering;
    size_t queuedUsed = 0;
    std::vector<Entry> receivers;
};

}  // namespace Engine
