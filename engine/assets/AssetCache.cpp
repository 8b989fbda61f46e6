#include "engine/assets/AssetCache.h"

#include <cstdio>

#include "engine/core/Services.h"
#include "engine/resources/Png.h"
#include "engine/resources/Resources.h"

namespace Engine {

namespace {
constexpr std::string_view kPng[] = {".png"};
}

std::shared_ptr<Texture> AssetCache::GetTexture(std::string_view stem) {
    std::string key(stem);
    if (auto it = textures.find(key); it != textures.end()) return it->second;
    std::shared_ptr<Engine::Texture> texture;
    if (auto file = resources.Find(stem, kPng)) {
        try {
            Bitmap image = LoadPng(*file, keepPixels);
            texture = std::make_shared<Engine::Texture>();
            texture->name = key;
            texture->width = image.width;
            texture->height = image.height;
            texture->rgba = std::move(image.rgba);
        } catch (const ResourceError& e) {
            std::fprintf(stderr, "velmora: %s\n", e.what());
        }
    }
    textures.emplace(std::move(key), texture);  // misses are remembered too
    return texture;
}

std::shared_ptr<Sprite> AssetCache::GetSprite(std::string_view stem) {
    std::string key(stem);
    if (auto it = sprites.find(key); it != sprites.end()) return it->second;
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
