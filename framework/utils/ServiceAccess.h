#pragma once
// The running services the utilities work over; a missing one is a setup fault, said plainly.
#include <stdexcept>
#include <string>

#include "engine/core/Services.h"

namespace Korvo::Detail {

template <class T>
T& Require(T* service, const char* what) {
    if (!service) throw std::logic_error(std::string("Korvo: no ") + what + " service installed");
    return *service;
}

}  // namespace Korvo::Detail
