#pragma once
// A uniformly chosen element of a list, drawn with Math.Random.
#include <stdexcept>
#include <vector>

#include "framework/utils/Math.h"

namespace Korvo {

class List_Random {
public:
    template <class T>
    static const T& Random(const std::vector<T>& list) {
        return list[Index(list.size())];
    }
    template <class T>
    static T& Random(std::vector<T>& list) {
        return list[Index(list.size())];
    }

private:
    static std::size_t Index(std::size_t count) {
        if (count == 0) throw std::out_of_range("List_Random.Random: empty list");
        return static_cast<std::size_t>(Math::Random(0, static_cast<int>(count) - 1));
    }
};

}  // namespace Korvo
