#pragma once
// Textures, sprites and sound clips loaded from resource stems, each loaded once and shared.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClipCache.h"
#include "engine/core/Assets.h"

namespace Engine {

class Resources;

class AssetCache {
public:
    // Textures carry their size; with `pixels` they read their pixels from the file when a
    // backend uploads them (Texture::readPixels), without for a run that never draws.
    explicit AssetCache(const Resources& source, bool pixels = true)
        : resources(source), clips(source), keepPixels(pixels) {}

    // Null when the stem names no readable PNG; a bad file is reported once on stderr.
    std::shared_ptr<Engine::Texture> GetTexture(std::string_view stem);
    std::shared_ptr<Engine::Sprite> GetSprite(std::string_view stem);
    // Looks up every PNG of a data folder now (its size; the pixels wait for an upload as
    // always), for pictures a game takes while it plays. Returns how many it found.
    size_t LoadFolder(std::string_view folder);
    // Null when the stem names no readable sound (WAV, or Ogg Vorbis music).
    std::shared_ptr<const AudioClip> GetClip(std::string_view stem) { return clips.Get(stem); }

    // The installed cache's answers (Services); null when none is installed.
    static std::shared_ptr<Engine::Texture> Texture(std::string_view stem);
    static std::shared_ptr<Engine::Sprite> Sprite(std::string_view stem);
    static std::shared_ptr<const AudioClip> Clip(std::string_view stem);

private:
    // Looked up by the stem as given: a picture asked for again costs no key string.
    struct StemHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    template <class T>
    using ByStem = std::unordered_map<std::string, std::shared_ptr<T>, StemHash, std::equal_to<>>;

    const Resources& resources;
    ByStem<Engine::Texture> textures;
    ByStem<Engine::Sprite> sprites;
    AudioClipCache clips;
    bool keepPixels;
};

}  // namespace Engine
