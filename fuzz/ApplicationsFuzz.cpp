// The applications list's reader on any text: refused whole with a ResourceError, or taken with
// every entry either kept or left out with a reason, and the kept ones passing the check again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/resources/ResourceError.h"
#include "framework/utils/Json.h"
#include "game/rewards/ConApplications.h"

using Korvo::Json;
using Korvo::Application::ConApplications;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ConApplications::Structure s;
    try {
        s = Json::Parse<ConApplications::Structure>(text, ConApplications::kFile);
    } catch (const Engine::ResourceError&) {
        return 0;
    }
    const size_t entries = s.applications.size();
    const size_t leftOut = ConApplications::Check(s).size();
    if (s.applications.size() + leftOut != entries) std::abort();
    if (!ConApplications::Check(s).empty()) std::abort();
    return 0;
}
