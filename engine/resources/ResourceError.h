#pragma once
// A resource that is missing where it must exist, or cannot be read: the message names the
// file and, for a malformed one, the position.
#include <stdexcept>
#include <string>

namespace Engine {

class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
