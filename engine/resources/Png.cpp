#include "engine/resources/Png.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"

namespace Engine {

Bitmap DecodePng(std::span<const uint8_t> bytes, std::string_view source, bool pixels) {
    const std::string name(source);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        const std::string message = image.message;
        png_image_free(&image);
        throw ResourceError(name + ": not a readable PNG (" + message + ")");
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide ||
        image.height > kMaxImageSide) {
        png_image_free(&image);
        throw ResourceError(name + ": PNG of " + std::to_string(image.width) + " x " +
                            std::to_string(image.height) + " pixels is too large (at most " +
                            std::to_string(kMaxImageSide) + " on a side)");
    }
    image.format = PNG_FORMAT_RGBA;
    Bitmap result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    if (!pixels) {
        png_image_free(&image);
        return result;
    }
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        throw ResourceError(name + ": broken PNG data (" + message + ")");
    }
    return result;
}

Bitmap LoadPng(const std::filesystem::path& file, bool pixels) {
    const auto bytes = Resources::ReadBytes(file);
    if (!bytes) throw ResourceError(file.string() + ": cannot be read");
    return DecodePng(*bytes, file.string(), pixels);
}

std::vector<uint8_t> EncodePng(const Bitmap& source) {
    if (source.width <= 0 || source.height <= 0 || source.width > kMaxEncodedSide ||
        source.height > kMaxEncodedSide ||
        source.rgba.size() !=
            static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height) * 4) {
        throw ResourceError("cannot encode an image of " + std::to_string(source.width) + " x " +
                            std::to_string(source.height) + " pixels from " +
                            std::to_string(source.rgba.size()) + " bytes");
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(source.width);
    image.height = static_cast<png_uint_32>(source.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, source.rgba.data(), 0, nullptr)) {
        throw ResourceError(std::string("cannot encode PNG: ") + image.message);
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, source.rgba.data(), 0, nullptr)) {
        throw ResourceError(std::string("cannot encode PNG: ") + image.message);
    }
    bytes.resize(size);
    return bytes;
}

void SavePng(const std::filesystem::path& file, const Bitmap& image) {
    const auto bytes = EncodePng(image);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw ResourceError(file.string() + ": cannot be written");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw ResourceError(file.string() + ": writing failed");
}

}  // namespace Engine
