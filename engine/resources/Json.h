#pragma once
// JSON resources through nlohmann::json. A malformed file, or one nested deeper than
// kMaxJsonDepth, is a ResourceError naming the file and the byte offset where it goes wrong.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/resources/ResourceError.h"

namespace Engine {

class Resources;

constexpr int kMaxJsonDepth = 64;

// `source` names the text in messages (a file or a resource path).
nlohmann::json ParseJson(std::string_view text, std::string_view source);

// The JSON resource at `stem`; a missing one is a ResourceError too.
nlohmann::json LoadJson(const Resources& resources, std::string_view stem);

// "line L, column C" of a byte offset, both counted from 1.
std::string DescribeOffset(std::string_view text, std::size_t offset);

}  // namespace Engine
