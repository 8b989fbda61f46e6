#pragma once
// The few framework singletons, kept per service scope: each is made on first use and goes
// with the scope that made it, so a new scope (a test, a restarted runtime) starts them afresh
// and nothing has to be reset by hand.
#include <memory>
#include <vector>

namespace Engine {

class ScopedObjects {
public:
    ScopedObjects() = default;
    ~ScopedObjects();
    ScopedObjects(const ScopedObjects&) = delete;
    ScopedObjects& operator=(const ScopedObjects&) = delete;

    // The scope's T, default-made on first use.
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        auto made = std::make_unique<T>();
        T& object = *made;
        entries.push_back({Key<T>(), made.release(), [](void* p) { delete static_cast<T*>(p); }});
        return object;
    }

    // The scope's T when it was made; never makes one.
    template <class T>
    T* Find() const {
        for (const Entry& e : entries)
            if (e.key == Key<T>()) return static_cast<T*>(e.object);
        return nullptr;
    }

private:
    struct Entry {
        const void* key;
        void* object;
        void (*destroy)(void*);
    };

    template <class T>
    static const void* Key() {
        static const char key = 0;
        return &key;
    }

    std::vector<Entry> entries;
};

}  // namespace Engine
