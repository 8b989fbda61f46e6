#include "framework/utils/Json.h"

#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "framework/utils/ServiceAccess.h"

namespace Korvo::JsonDetail {

void Mismatch(const Context& context, const nlohmann::json& value, const char* expected) {
    const std::string where = context.path.empty() ? "the top level" : "member " + context.path;
    throw Engine::ResourceError(context.source + ": " + where + " is " + value.type_name() + ", expected " +
                                expected);
}

nlohmann::json Load(std::string_view filename, std::string& source) {
    const auto& resources = Detail::Require(Engine::Services::Current().resources, "resources");
    const std::string stem = "Json/" + std::string(filename);
    const auto file = resources.Find(stem);
    source = file ? file->string() : stem;
    return Engine::LoadJson(resources, stem);
}

nlohmann::json Parse(std::string_view text, std::string_view source) {
    return Engine::ParseJson(text, source);
}

}  // namespace Korvo::JsonDetail
