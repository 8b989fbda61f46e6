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

// Images read are at most what a phone GPU takes as a texture; larger ones are refused from
// their header, before anything is allocated for their pixels.
constexpr int kMaxImageSide = 4096;
// Pictures written (screenshots of large windows) may be larger.
constexpr int kMaxEncodedSide = 16384;

// With `pixels` false only the size is read, from the header, and rgba stays empty: for a run
// that draws nothing (its broken pixel data goes unnoticed).
Bitmap LoadPng(const std::filesystem::path& file, bool pixels = true);
Bitmap DecodePng(std::span<const uint8_t> bytes, std::string_view source, bool pixels = true);
void SavePng(const std::filesystem::path& file, const Bitmap& image);
std::vector<uint8_t> EncodePng(const Bitmap& image);

}  // namespace Engine
