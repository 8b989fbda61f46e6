#pragma once
// Contact sheets of the generated pictures, for looking over the art.

#include <filesystem>

namespace Contentgen {

// Contact sheets of the written pictures (one per folder) for reviewing the art.
void WriteSheets(const std::filesystem::path& contentDir, const std::filesystem::path& sheetDir);

}  // namespace Contentgen
