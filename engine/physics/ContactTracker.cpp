#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

bool SamePair(const TouchRecord& a, const TouchRecord& b) {
    return a.Key() == b.Key() && a.trigger == b.trigger;
}

bool PairLess(const TouchRecord& a, const TouchRecord& b) {
    if (a.Key() != b.Key()) return a.Key() < b.Key();
    return a.trigger < b.trigger;
}

}  // namespace

ContactTracker::ContactTracker(size_t reserve) {
    touching.reserve(reserve);
    observed.reserve(reserve);
}

void ContactTracker::Observe(TouchRecord t) {
    if (t.serialA > t.serialB) {
        std::swap(t.serialA, t.serialB);
        std::swap(t.slotA, t.slotB);
        t.normal = -t.normal;
        t.relativeVelocity = -t.relativeVelocity;
    }
    observed.push_back(t);
}

void ContactTracker::End(std::vector<TouchEvent>& events) {
    // Deepest point first within a pair, so the kept record describes the real contact.
    std::sort(observed.begin(), observed.end(), [](const TouchRecord& a, const TouchRecord& b) {
        if (!SamePair(a, b)) return PairLess(a, b);
        return a.distance < b.distance;
    });
    observed.erase(std::unique(observed.begin(), observed.end(), SamePair), observed.end());

    size_t i = 0, j = 0;
    while (i < touching.size() || j < observed.size()) {
        if (j == observed.size() || (i < touching.size() && PairLess(touching[i], observed[j]))) {
            events.push_back({false, touching[i++]});
        } else if (i == touching.size() || PairLess(observed[j], touching[i])) {
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    i = j = 0;
    while (j < observed.size()) {
        if (i < touching.size() && PairLess(touching[i], observed[j])) {
            ++i;
        } else if (i < touching.size() && SamePair(touching[i], observed[j])) {
            ++i;
            ++j;
        } else {
            events.push_back({true, observed[j++]});
        }
    }
    touching.swap(observed);
    observed.clear();
}

void ContactTracker::Forget(uint32_t serial) {
    std::erase_if(touching,
                  [serial](const TouchRecord& t) { return t.serialA == serial || t.serialB == serial; });
}

}  // namespace Engine
