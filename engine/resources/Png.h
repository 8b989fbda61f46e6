#pragma once
// PNG images as 8-bit RGBA, rows top to bottom. Bad files are ResourceErrors, never crashes.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/resources/ResourceError.h"

namespace Engine {

// A decoded picture (not the UI image component).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// Larger images are refused rather than allocated.
constexpr int kMaxImageSide = 16384;

Bitmap LoadPng(const std::filesystem::path& file);
Bitmap DecodePng(std::span<const uint8_t> bytes, std::string_view source);
void SavePng(const std::filesystem::path& file, const Bitmap& image);
std::vector<uint8_t> EncodePng(const Bitmap& image);

}  // namespace Engine
