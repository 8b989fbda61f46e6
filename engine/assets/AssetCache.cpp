#include "engine/assets/AssetCache.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Services.h"
#include "engine/resources/Png.h"
#include "engine/resources/Resources.h"

namespace Engine {

namespace {
constexpr std::string_view kPng[] = {".png"};

// Read when a backend uploads the picture; a file that changed size or broke since its header
// was read draws white, said once per upload.
std::vector<uint8_t> ReadPixels(const std::filesystem::path& file, int width, int height) {
    try {
        Bitmap image = LoadPng(file);
        if (image.width == width && image.height == height) return std::move(image.rgba);
        std::fprintf(stderr, "velmora: %s: changed from %d x %d to %d x %d pixels while the game ran\n",
                     file.string().c_str(), width, height, image.width, image.height);
    } catch (const ResourceError& e) {
        std::fprintf(stderr, "velmora: %s\n", e.what());
    }
    return {};
}
}  // namespace

std::shared_ptr<Texture> AssetCache::GetTexture(std::string_view stem) {
    if (auto it = textures.find(stem); it != textures.end()) return it->second;
    std::string key(stem);
    std::shared_ptr<Engine::Texture> texture;
    if (auto file = resources.Find(stem, kPng)) {
        try {
            Bitmap image = LoadPng(*file, false);
            texture = std::make_shared<Engine::Texture>();
            texture->name = key;
            texture->width = image.width;
            texture->height = image.height;
            if (keepPixels)
                texture->readPixels = [path = *file, w = image.width, h = image.height] {
                    return ReadPixels(path, w, h);
                };
        } catch (const ResourceError& e) {
            std::fprintf(stderr, "velmora: %s\n", e.what());
        }
    }
    textures.emplace(std::move(key), texture);  // misses are remembered too
    return texture;
}

size_t AssetCache::LoadFolder(std::string_view folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(resources.DataDir() / std::filesystem::path(folder), ec);
    size_t found = 0;
    for (const auto end = std::filesystem::directory_iterator(); !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".png") continue;
        found += GetTexture(std::string(folder) + "/" + file.stem().string()) != nullptr;
    }
    return found;
}

std::shared_ptr<Sprite> AssetCache::GetSprite(std::string_view stem) {
    if (auto it = sprites.find(stem); it != sprites.end()) return it->second;
    std::string key(stem);
    std::shared_ptr<Engine::Sprite> sprite;
    if (auto texture = GetTexture(stem)) sprite = Sprite::FromTexture(texture);
    sprites.emplace(std::move(key), sprite);
    return sprite;
}

std::shared_ptr<Texture> AssetCache::Texture(std::string_view stem) {
    AssetCache* cache = Services::Current().assets;
    return cache ? cache->GetTexture(stem) : nullptr;
}

std::shared_ptr<Sprite> AssetCache::Sprite(std::string_view stem) {
    AssetCache* cache = Services::Current().assets;
    return cache ? cache->GetSprite(stem) : nullptr;
}

std::shared_ptr<const AudioClip> AssetCache::Clip(std::string_view stem) {
    AssetCache* cache = Services::Current().assets;
    return cache ? cache->GetClip(stem) : nullptr;
}

}  // namespace Engine
